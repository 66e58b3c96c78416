// What the list-file benches share: the lists, fresh files for every run, the
// floors (one profile-section call each), the checks, and the printed row.
// The wide calls, as the program's store uses them: the platform converts
// between the file's code page and UTF-16 for the program and the floor alike.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/cp932.h"
#include "core/names.h"

namespace bench {

[[noreturn]] inline void Fail(const std::string& what) {
  std::printf("!! %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

// The bench's paths are ASCII.
inline std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Entries of about 60 bytes with a double-byte word whose second byte is 0x5C.
inline std::vector<std::string> MakeList(std::size_t count) {
  std::vector<std::string> list;
  list.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) {
    list.push_back("http://www" + std::to_string(i % 97) + ".example.jp/path/" + std::to_string(i) +
                   "/index.html?q=\x95\x5C\x8E\xA6");
  }
  return list;
}

// The entries as UTF-16, as the program holds them.
inline std::vector<std::wstring> MakeWideList(std::size_t count) {
  std::vector<std::wstring> wide;
  wide.reserve(count);
  for (const std::string& entry : MakeList(count)) wide.push_back(kestrove::FromCp932(entry));
  return wide;
}

// "url1=...\0url2=...\0...\0": the section's text as the section calls take it.
inline std::wstring SectionText(const std::vector<std::wstring>& entries) {
  std::wstring text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text += L"url" + std::to_wstring(i + 1) + L"=" + entries[i];
    text += L'\0';
  }
  text += L'\0';
  return text;
}

inline DWORD FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return data.nFileSizeLow;
}

// The floor of an open: the whole section in one call, into a buffer as large
// as the file (the section's text is never longer than the file's); returns
// the characters read. The buffer is a new one, as every open needs its own
// (and the previous one goes, as the program's goes at the end of its open):
// reused from the run before, it would come already mapped and filled, which
// no single open has.
inline DWORD FloorOpen(const std::string& path, std::vector<wchar_t>& buffer) {
  buffer = std::vector<wchar_t>(FileSize(path) + 2);
  return GetPrivateProfileSectionW(kestrove::name::kListSection, buffer.data(), static_cast<DWORD>(buffer.size()),
                                   Wide(path).c_str());
}

// The floor of a save: the whole section in one call, its text prepared beforehand.
inline bool FloorSave(const std::string& path, const std::wstring& section_text) {
  return WritePrivateProfileSectionW(kestrove::name::kListSection, section_text.data(), Wide(path).c_str()) !=
         FALSE;
}

inline std::string BenchFolder() {
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp, n) + "KestroveListFileBench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// Every open and every save works on a file of its own, never touched before
// through the profile functions (Wine caches the profile files a process has
// used).
class FreshFiles {
 public:
  explicit FreshFiles(std::string folder) : folder_(std::move(folder)) {}
  ~FreshFiles() {
    for (const std::string& path : made_) DeleteFileA(path.c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  FreshFiles(const FreshFiles&) = delete;
  FreshFiles& operator=(const FreshFiles&) = delete;
  // A path that names no file yet.
  std::string New() {
    made_.push_back(folder_ + "list-" + std::to_string(made_.size() + 1) + ".ul");
    DeleteFileA(made_.back().c_str());
    return made_.back();
  }
  // A new file with the bytes of `model`.
  std::string CopyOf(const std::string& model) {
    std::string path = New();
    if (!CopyFileA(model.c_str(), path.c_str(), FALSE)) Fail("cannot copy " + model);
    return path;
  }

 private:
  std::string folder_;
  std::vector<std::string> made_;
};

// The entries in a section's text, in order of the keys url1, url2, ...
inline std::vector<std::wstring> EntriesOf(const wchar_t* text, DWORD length) {
  std::vector<std::wstring> entries;
  for (const wchar_t* line = text; line < text + length && *line; line += std::wcslen(line) + 1) {
    const wchar_t* equals = std::wcschr(line, L'=');
    if (!equals || std::wstring(line, equals) != L"url" + std::to_wstring(entries.size() + 1)) return {};
    entries.emplace_back(equals + 1);
  }
  return entries;
}

inline std::string FileBytes(const std::string& path) {
  std::string bytes(FileSize(path), '\0');
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD read = 0;
  if (file == INVALID_HANDLE_VALUE || !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    Fail("cannot read " + path);
  }
  CloseHandle(file);
  return bytes;
}

// Times of the program and of the floor, one pair per index; printed as one
// row of the ratio program / floor, pair by pair.
struct Pairs {
  std::vector<double> program, floor;

  // Runs the two in the order the pair's index gives: even pairs program
  // first, odd ones floor first.
  template <typename Program, typename Floor>
  void Add(Program&& run_program, Floor&& run_floor) {
    const bool program_first = program.size() % 2 == 0;
    if (program_first) program.push_back(Time(run_program));
    floor.push_back(Time(run_floor));
    if (!program_first) program.push_back(Time(run_program));
  }

  void Print(const char* what, std::size_t count) const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size(); ++i) ratios.push_back(program[i] / floor[i]);
    const Spread r(ratios);
    std::printf("  %-5s %7zu  %6.2fx  %6.2fx-%6.2fx  %6.2fx-%6.2fx  %9.1f ms  %9.1f ms\n", what, count, r.median,
                r.lower_quartile, r.upper_quartile, r.min, r.max, Median(program) * 1e3, Median(floor) * 1e3);
    std::fflush(stdout);
  }
};

// Options "--name N" of the command line; `fallback` when absent.
inline int IntOption(int argc, char** argv, const char* name, int fallback, int least) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return std::max(least, std::atoi(argv[i + 1]));
  }
  return fallback;
}

}  // namespace bench
