// The whole silent run as a process, "kestro.exe /s" from a scratch copy
// folder with a history of 15 and of 1,000 entries, against trivial_window.exe
// (a bare window with the same controls that ends on its first activation).
// "trivial_window.exe /s" does the silent run's job with bare calls besides:
// the floor of the job. The three run in rounds, in rotating order; each time
// is from CreateProcess to the end of the process; a ratio is the median of
// the rounds' ratios. The settings file holds the option on, as at a log-on
// that runs the silent mode. After every silent run the bench checks that the
// job was done: exit code 0, the history key present and empty, the autostart
// entry written.
//
//   silent_run_bench.exe [--runs N] [--verbose]
//     N runs of each per history size (default 13); --verbose prints every run
// KESTROVE_EXE names kestro.exe; trivial_window.exe is taken from the folder of
// this program.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/names.h"

namespace {

using bench::Median;

constexpr DWORD kRunLimitMs = 60000;
constexpr DWORD kSettleMs = 500;
bool g_verbose = false;
constexpr char kRunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\run";

[[noreturn]] void Fail(const std::string& what) {
  std::printf("!! %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/") + 1); }

std::string ThisFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return FolderOf(std::string(path, n));
}

std::string ScratchFolder() {
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp, n) + "KestroveSilentBench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void CopyInto(const std::string& from, const std::string& to) {
  if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) Fail("cannot copy " + from + " to " + to);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("cannot write " + path);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The history: url1 ... urlN and nothing else.
void SetHistory(std::size_t count) {
  const std::string key_path = std::string(kestrove::name::kTypedUrlsKey).substr(1);
  RegDeleteTreeA(HKEY_CURRENT_USER, key_path.c_str());
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    Fail("cannot create the history key");
  }
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string name = kestrove::name::kEntryPrefix + std::to_string(i);
    const std::string data = bench::Entry(i);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
  }
  RegCloseKey(key);
}

DWORD HistoryValueCount() {
  const std::string key_path = std::string(kestrove::name::kTypedUrlsKey).substr(1);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return MAXDWORD;
  DWORD values = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(key);
  return values;
}

std::optional<std::string> ReadRunValue() {
  char data[2048];
  DWORD size = sizeof data;
  DWORD type = 0;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kRunKeyPath, kestrove::name::kAutostartValue, RRF_RT_REG_SZ, &type, data,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(data);
}

void RestoreRunValue(const std::optional<std::string>& saved) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKeyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  if (saved) {
    RegSetValueExA(key, kestrove::name::kAutostartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(saved->c_str()),
                   static_cast<DWORD>(saved->size() + 1));
  } else {
    RegDeleteValueA(key, kestrove::name::kAutostartValue);
  }
  RegCloseKey(key);
}

// Runs the program to its end; returns the seconds from CreateProcess to the
// end of the process, and the exit code.
double RunProcess(const std::string& exe, const std::string& arguments, const std::string& folder, DWORD& exit_code) {
  std::string command_line = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
  // Writing the history (a thousand values) keeps the Wine server and the
  // processes that watch the registry busy for a moment; a process started
  // right away would pay for that. Every run starts after the same pause.
  Sleep(kSettleMs);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const double start = bench::Seconds();
  if (!CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &process)) {
    Fail("cannot start " + exe);
  }
  const DWORD waited = WaitForSingleObject(process.hProcess, kRunLimitMs);
  const double seconds = bench::Seconds() - start;
  if (waited != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
    Fail(exe + " did not end within " + std::to_string(kRunLimitMs / 1000) + " s (a message box?)");
  }
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return seconds;
}

struct Programs {
  std::string folder;
  std::string kestro;
  std::string trivial;
};

// A silent run of `exe` with "/s" over a fresh history, the settings file
// holding the option on and no autostart entry; checks that it did the job.
double RunSilent(const std::string& exe, const std::string& folder, std::size_t history) {
  SetHistory(history);
  WriteFileBytes(folder + kestrove::name::kSettingsFile, "[Option]\r\nStartUp=-1\r\n");
  RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kRunKeyPath, kestrove::name::kAutostartValue);
  DWORD exit_code = 0;
  const double seconds = RunProcess(exe, kestrove::name::kSilentSwitch, folder, exit_code);
  if (g_verbose) std::printf("  %s /s, history %zu: %.3f s\n", exe.c_str(), history, seconds);
  if (exit_code != 0) Fail(exe + " /s ended with exit code " + std::to_string(exit_code));
  if (HistoryValueCount() != 0) Fail(exe + " /s left the history (" + std::to_string(HistoryValueCount()) + ")");
  if (!ReadRunValue()) Fail(exe + " /s did not write the autostart entry");
  return seconds;
}

double RunTrivial(const Programs& p) {
  DWORD exit_code = 0;
  const double seconds = RunProcess(p.trivial, "", p.folder, exit_code);
  if (g_verbose) std::printf("  %s: %.3f s\n", p.trivial.c_str(), seconds);
  if (exit_code != 0) Fail("trivial_window.exe ended with exit code " + std::to_string(exit_code));
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 13;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--verbose") == 0) g_verbose = true;
  }
  const char* kestro_env = std::getenv("KESTROVE_EXE");
  const std::string kestro = kestro_env && *kestro_env ? kestro_env : ThisFolder() + kestrove::name::kExeFile;
  Programs p{ScratchFolder(), "", ""};
  p.kestro = p.folder + kestrove::name::kExeFile;
  p.trivial = p.folder + "trivial_window.exe";
  CopyInto(kestro, p.kestro);
  CopyInto(ThisFolder() + "trivial_window.exe", p.trivial);
  const std::optional<std::string> saved_run_value = ReadRunValue();
  // Wine runs the desktop in a process of its own (explorer.exe /desktop),
  // started for the first window program and ended a while after the last
  // one has gone. Left alone, some runs would pay for starting it (about a
  // second) and others not; a hidden window of the bench keeps it up for all.
  HWND keep_desktop = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (!keep_desktop) Fail("cannot create the bench's own window");

  std::printf("Silent run as a process: kestro.exe /s (copy in %s) against trivial_window.exe, and\n"
              "against trivial_window.exe /s, which also does the silent run's job with bare calls (the floor of the\n"
              "job). %d runs of each, taken in rounds in rotating order; seconds from CreateProcess to the end of\n"
              "the process. Ratios: the median of the rounds' ratios (and the ratio of the fastest runs).\n\n",
              p.folder.c_str(), runs);
  std::printf("history | kestro.exe /s     | trivial           | ratio  (fastest) | trivial /s        | ratio  (fastest)\n"
              "        | median   fastest  | median   fastest  |                  | median   fastest  |\n");
  std::fflush(stdout);
  // One of each first, not counted: the first start of a program loads its
  // files into the cache.
  RunSilent(p.kestro, p.folder, 15);
  RunTrivial(p);
  RunSilent(p.trivial, p.folder, 15);
  for (const std::size_t history : {std::size_t{15}, std::size_t{1000}}) {
    std::vector<double> kestro_times, trivial_times, job_times, to_trivial, to_job;
    for (int r = 0; r < runs; ++r) {
      for (int step = 0; step < 3; ++step) {
        switch ((r + step) % 3) {
          case 0: kestro_times.push_back(RunSilent(p.kestro, p.folder, history)); break;
          case 1: trivial_times.push_back(RunTrivial(p)); break;
          default: job_times.push_back(RunSilent(p.trivial, p.folder, history)); break;
        }
      }
      to_trivial.push_back(kestro_times.back() / trivial_times.back());
      to_job.push_back(kestro_times.back() / job_times.back());
    }
    const double k = *std::min_element(kestro_times.begin(), kestro_times.end());
    const double t = *std::min_element(trivial_times.begin(), trivial_times.end());
    const double j = *std::min_element(job_times.begin(), job_times.end());
    std::printf("%7zu | %6.3f   %6.3f  | %6.3f   %6.3f  | %5.2fx  (%5.2fx) | %6.3f   %6.3f  | %5.2fx  (%5.2fx)\n",
                history, Median(kestro_times), k, Median(trivial_times), t, Median(to_trivial), k / t,
                Median(job_times), j, Median(to_job), k / j);
    std::fflush(stdout);
  }
  RestoreRunValue(saved_run_value);
  DestroyWindow(keep_desktop);
  return 0;
}
