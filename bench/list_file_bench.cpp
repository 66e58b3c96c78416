// Opening and saving list files of 10,000 and 100,000 entries through the
// program's list-file store, against the platform floor measured in the same
// run:
//   open: one GetPrivateProfileSectionW of the whole section into a buffer
//         sized from the file;
//   save: one WritePrivateProfileSectionW of the whole section, its text
//         prepared beforehand.
// The wide calls, as the program's store uses them: the platform converts
// between the file's code page and UTF-16 for both alike.
// Every open and every save works on a file of its own, never touched before
// through the profile functions (Wine caches the profile files a process has
// used). A pair is one run of each, one right after the other, the order
// alternating; the ratio program / floor is taken pair by pair and printed as
// its median, quartiles and minimum-maximum. The lists opened and saved are
// checked outside the timed calls.
//
// Saving 100,000 entries is left out unless asked for: under Wine 8 one
// WritePrivateProfileSectionW of 100,000 keys takes over a minute (it looks
// each key up in the keys written before it), the program's save as long.
//
//   list_file_bench.exe [--pairs N] [--large-save-pairs M]
//     N pairs per size and operation (default 15); M pairs of 100,000-entry
//     saves (default 0)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/cp932.h"
#include "core/names.h"
#include "stores/list_file.h"
#include "win/profile_file.h"

namespace {

// ---- the program's list-file store: the one place this bench calls it -------

// The store works on UTF-16. The bench's paths are ASCII, widened in the
// timed calls (one short string); its entries are code page 932 text, decoded
// before them.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::vector<std::wstring> Decoded(const std::vector<std::string>& cp932) {
  std::vector<std::wstring> wide;
  wide.reserve(cp932.size());
  for (const std::string& entry : cp932) wide.push_back(kestrove::FromCp932(entry));
  return wide;
}

class ProgramListFiles {
 public:
  std::optional<std::vector<std::wstring>> Open(const std::string& path) {
    return kestrove::ReadListFile(profiles_, Wide(path));
  }
  void Save(const std::string& path, const std::vector<std::wstring>& entries) {
    kestrove::WriteListFile(profiles_, Wide(path), entries);
  }

 private:
  kestrove::win::SystemProfileFactory profiles_;
};

// ---- the floor -------------------------------------------------------------------

// "url1=...\0url2=...\0...\0": the section's text as the section calls take it.
std::wstring SectionText(const std::vector<std::wstring>& entries) {
  std::wstring text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text += L"url" + std::to_wstring(i + 1) + L"=" + entries[i];
    text += L'\0';
  }
  text += L'\0';
  return text;
}

DWORD FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return data.nFileSizeLow;
}

// The whole section in one call, into a buffer as large as the file (the
// section's text is never longer than the file's); returns the characters read.
DWORD FloorOpen(const std::string& path, std::vector<wchar_t>& buffer) {
  buffer.resize(FileSize(path) + 2);
  return GetPrivateProfileSectionW(kestrove::name::kListSection, buffer.data(), static_cast<DWORD>(buffer.size()),
                                   Wide(path).c_str());
}

bool FloorSave(const std::string& path, const std::wstring& section_text) {
  return WritePrivateProfileSectionW(kestrove::name::kListSection, section_text.data(), Wide(path).c_str()) != FALSE;
}

// ---- set-up and checks (not timed) ---------------------------------------------

[[noreturn]] void Fail(const std::string& what) {
  std::printf("!! %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

// Entries of about 60 bytes with a double-byte word whose second byte is 0x5C.
std::vector<std::string> MakeList(std::size_t count) {
  std::vector<std::string> list;
  list.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) {
    list.push_back("http://www" + std::to_string(i % 97) + ".example.jp/path/" + std::to_string(i) +
                   "/index.html?q=\x95\x5C\x8E\xA6");
  }
  return list;
}

std::string BenchFolder() {
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp, n) + "KestroveListFileBench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

class FreshFiles {
 public:
  explicit FreshFiles(std::string folder) : folder_(std::move(folder)) {}
  ~FreshFiles() {
    for (const std::string& path : made_) DeleteFileA(path.c_str());
    RemoveDirectoryA(folder_.c_str());
  }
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
std::vector<std::wstring> EntriesOf(const wchar_t* text, DWORD length) {
  std::vector<std::wstring> entries;
  for (const wchar_t* line = text; line < text + length && *line; line += std::wcslen(line) + 1) {
    const wchar_t* equals = std::wcschr(line, L'=');
    if (!equals || std::wstring(line, equals) != L"url" + std::to_wstring(entries.size() + 1)) return {};
    entries.emplace_back(equals + 1);
  }
  return entries;
}

std::string FileBytes(const std::string& path) {
  std::string bytes(FileSize(path), '\0');
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD read = 0;
  if (file == INVALID_HANDLE_VALUE || !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    Fail("cannot read " + path);
  }
  CloseHandle(file);
  return bytes;
}

// ---- the table -------------------------------------------------------------------

struct Pairs {
  std::vector<double> program, floor;
  void Print(const char* what, std::size_t count) const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size(); ++i) ratios.push_back(program[i] / floor[i]);
    const bench::Spread r(ratios);
    std::printf("  %-5s %7zu  %6.2fx  %6.2fx-%6.2fx  %6.2fx-%6.2fx  %9.1f ms  %9.1f ms\n", what, count, r.median,
                r.lower_quartile, r.upper_quartile, r.min, r.max, bench::Median(program) * 1e3,
                bench::Median(floor) * 1e3);
    std::fflush(stdout);
  }
};

void Measure(ProgramListFiles& program, FreshFiles& files, std::size_t count, int pairs, int save_pairs) {
  const std::vector<std::wstring> wide_list = Decoded(MakeList(count));
  const std::wstring section_text = SectionText(wide_list);

  // Open: every run on a fresh copy of one file saved by the program.
  const std::string model = files.New();
  program.Save(model, wide_list);
  Pairs open;
  std::vector<wchar_t> buffer;
  for (int i = 0; i < pairs; ++i) {
    const std::string for_program = files.CopyOf(model);
    const std::string for_floor = files.CopyOf(model);
    std::optional<std::vector<std::wstring>> opened;
    DWORD read = 0;
    const auto run_program = [&] { open.program.push_back(bench::Time([&] { opened = program.Open(for_program); })); };
    const auto run_floor = [&] { open.floor.push_back(bench::Time([&] { read = FloorOpen(for_floor, buffer); })); };
    if (i % 2 == 0) {
      run_program();
      run_floor();
    } else {
      run_floor();
      run_program();
    }
    if (opened != wide_list) Fail("the program's open did not give the list back");
    if (EntriesOf(buffer.data(), read) != wide_list) Fail("the floor's open did not give the list back");
  }

  // Save: every run into a new file; both files must come out the same.
  Pairs save;
  for (int i = 0; i < save_pairs; ++i) {
    const std::string for_program = files.New();
    const std::string for_floor = files.New();
    bool saved = false;
    const auto run_program = [&] { save.program.push_back(bench::Time([&] { program.Save(for_program, wide_list); })); };
    const auto run_floor = [&] {
      save.floor.push_back(bench::Time([&] { saved = FloorSave(for_floor, section_text); }));
    };
    if (i % 2 == 0) {
      run_program();
      run_floor();
    } else {
      run_floor();
      run_program();
    }
    if (!saved) Fail("the floor's save failed");
    if (FileBytes(for_program) != FileBytes(for_floor)) Fail("the program saved other bytes than the floor");
  }
  open.Print("open", count);
  if (save_pairs > 0) {
    save.Print("save", count);
  } else {
    std::printf("  save  %7zu  not measured (--large-save-pairs M)\n", count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 15;
  int large_save_pairs = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--pairs") == 0) pairs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--large-save-pairs") == 0) large_save_pairs = std::max(0, std::atoi(argv[i + 1]));
  }
  std::printf("List files opened and saved through the program's list-file store, against one\n"
              "GetPrivateProfileSectionW (open) and one WritePrivateProfileSectionW (save) of the same section, each\n"
              "on a file of its own; %d pairs per row (100,000-entry save: %d), in alternating order. Ratio\n"
              "program / floor, pair by pair.\n\n",
              pairs, large_save_pairs);
  std::printf("  job   entries  median    quartiles         min-max           program    floor (medians)\n");
  std::fflush(stdout);
  ProgramListFiles program;
  FreshFiles files(BenchFolder());
  Measure(program, files, 10000, pairs, pairs);
  Measure(program, files, 100000, pairs, large_save_pairs);
  return 0;
}
