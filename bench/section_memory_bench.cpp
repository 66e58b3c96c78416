// Peak memory of opening a 100 MB list file whose section URLs holds 10
// entries: the program's list-file store against a floor that reads the
// section once through a buffer that starts small and doubles until the
// section fits. Each open runs in a process of its own (Wine reads the whole
// file into its profile cache, the floor's as the store's), and the figures
// are that process's own peaks: working set, and page-file (private) usage.
// A pair is one run of each, one right after the other, the order
// alternating; the ratio store / floor is taken pair by pair and printed as
// its median, quartiles and minimum-maximum. Target: at most 1.2x.
//
//   section_memory_bench.exe [--pairs N]        N pairs (default 5)
//   section_memory_bench.exe --open store|floor FILE RESULT
//     one open of FILE; writes "<peak working set> <peak page-file usage>"
//     in bytes to RESULT
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/names.h"
#include "stores/list_file.h"
#include "adapters/profile_file.h"

namespace {

constexpr std::size_t kFileBytes = 100u * 1024 * 1024;
constexpr int kEntries = 10;

[[noreturn]] void Fail(const std::string& what) {
  std::printf("!! %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// ---- one open, in a process of its own -----------------------------------------

std::size_t StoreOpen(const std::string& path) {
  kestrove::win::SystemProfileFactory profiles;
  const auto entries = kestrove::ReadListFile(profiles, Wide(path));
  return entries ? entries->size() : 0;
}

// The floor: one section read, the buffer doubled from 1,024 characters until
// the section fits (the platform returns the size less two when it cuts).
std::size_t FloorOpen(const std::string& path) {
  std::vector<wchar_t> buffer(1024);
  for (;;) {
    const DWORD length = GetPrivateProfileSectionW(kestrove::name::kListSection, buffer.data(),
                                                   static_cast<DWORD>(buffer.size()), Wide(path).c_str());
    if (length + 2 < buffer.size()) {
      std::size_t lines = 0;
      for (DWORD i = 0; i < length; ++i) lines += buffer[i] == L'\0';
      return lines;
    }
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

int OpenOnce(const std::string& who, const std::string& path, const std::string& result) {
  const std::size_t entries = who == "store" ? StoreOpen(path) : FloorOpen(path);
  if (entries != kEntries) Fail(who + ": " + std::to_string(entries) + " entries read");
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) Fail("no memory counters");
  FILE* out = std::fopen(result.c_str(), "w");
  if (!out) Fail("cannot write " + result);
  std::fprintf(out, "%zu %zu\n", static_cast<std::size_t>(counters.PeakWorkingSetSize),
               static_cast<std::size_t>(counters.PeakPagefileUsage));
  std::fclose(out);
  return 0;
}

// ---- the driver ------------------------------------------------------------------

struct Peaks {
  double working_set_mib = 0, pagefile_mib = 0;
};

Peaks Run(const std::string& who, const std::string& file, const std::string& result) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = "\"" + std::string(self) + "\" --open " + who + " \"" + file + "\" \"" + result + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  DeleteFileA(result.c_str());
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    Fail("cannot start " + command);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (code != 0) Fail(who + " ended with " + std::to_string(code));
  FILE* in = std::fopen(result.c_str(), "r");
  std::size_t working_set = 0, pagefile = 0;
  if (!in || std::fscanf(in, "%zu %zu", &working_set, &pagefile) != 2) Fail("no figures from " + who);
  std::fclose(in);
  return {working_set / 1048576.0, pagefile / 1048576.0};
}

// Padding lines of about 100 bytes in a section of their own, then the list.
void MakeFile(const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) Fail("cannot write " + path);
  std::string chunk = "[Padding]\r\n";
  std::size_t written = 0;
  for (std::size_t i = 0; written < kFileBytes; ++i) {
    chunk += "key" + std::to_string(i) + "=" + std::string(90, 'p') + "\r\n";
    if (chunk.size() > 1 << 20) {
      written += std::fwrite(chunk.data(), 1, chunk.size(), out);
      chunk.clear();
    }
  }
  chunk += "[URLs]\r\n";
  for (int i = 1; i <= kEntries; ++i) {
    chunk += "url" + std::to_string(i) + "=http://www.example.jp/" + std::to_string(i) + "\r\n";
  }
  std::fwrite(chunk.data(), 1, chunk.size(), out);
  if (std::fclose(out) != 0) Fail("cannot write " + path);
}

void Print(const char* what, const std::vector<double>& store, const std::vector<double>& floor) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < store.size(); ++i) ratios.push_back(store[i] / floor[i]);
  const bench::Spread r(ratios);
  std::printf("  %-22s %6.2fx  %6.2fx-%6.2fx  %6.2fx-%6.2fx  %8.1f MiB  %8.1f MiB\n", what, r.median,
              r.lower_quartile, r.upper_quartile, r.min, r.max, bench::Median(store), bench::Median(floor));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--open") == 0) return OpenOnce(argv[2], argv[3], argv[4]);
  int pairs = 5;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--pairs") == 0) pairs = std::atoi(argv[i + 1]);
  }
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp, n) + "KestroveSectionMemoryBench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string file = folder + "large.ul", result = folder + "result.txt";
  MakeFile(file);

  std::printf("Opening a 100 MB list file whose section URLs holds 10 entries: peak memory of the\n"
              "program's list-file store against one section read with a growing buffer, each in a\n"
              "process of its own (%d pairs; target: at most 1.20x)\n",
              pairs);
  std::printf("  %-22s %7s  %15s  %15s  %12s  %12s\n", "ratio store / floor", "median", "quartiles", "min-max",
              "store", "floor");
  std::fflush(stdout);
  std::vector<double> store_ws, floor_ws, store_pf, floor_pf;
  for (int i = 0; i < pairs; ++i) {
    Peaks store, floor;
    if (i % 2 == 0) {
      store = Run("store", file, result);
      floor = Run("floor", file, result);
    } else {
      floor = Run("floor", file, result);
      store = Run("store", file, result);
    }
    store_ws.push_back(store.working_set_mib);
    floor_ws.push_back(floor.working_set_mib);
    store_pf.push_back(store.pagefile_mib);
    floor_pf.push_back(floor.pagefile_mib);
  }
  Print("peak working set", store_ws, floor_ws);
  Print("peak page-file usage", store_pf, floor_pf);
  DeleteFileA(file.c_str());
  DeleteFileA(result.c_str());
  RemoveDirectoryA(folder.c_str());
  return 0;
}
