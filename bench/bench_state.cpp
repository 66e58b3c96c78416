// Sets up and checks, with bare calls, the registry and the settings file
// around the process benchmarks' runs. Exit code 0 on success; otherwise a
// line on the standard output says what is wrong.
//
//   bench_state.exe history N          the history holds url1 ... urlN and nothing else
//   bench_state.exe silent-prepare N   history of N; the settings file beside
//                                      this program holds the option on; no
//                                      autostart value
//   bench_state.exe silent-check       after a silent run: the history key there
//                                      and empty, the autostart value the
//                                      silent command of kestro.exe beside this
//                                      program, the settings file holding the
//                                      option on
//   bench_state.exe clean-up           history key and autostart value removed
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_timing.h"
#include "core/names.h"

namespace {

using namespace kestrove;

const char* HistoryKey() { return name::kTypedUrlsKey + 1; }  // without the leading "\"
const char* RunKey() { return name::kRunKey + 1; }

std::string ExeFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string file(path, n);
  return file.substr(0, file.find_last_of('\\') + 1);
}

std::string SettingsFile() { return ExeFolder() + name::kSettingsFile; }

int Fail(const std::string& what) {
  std::printf("bench_state: %s\n", what.c_str());
  std::fflush(stdout);
  return 1;
}

int SetHistory(std::size_t count) {
  RegDeleteTreeA(HKEY_CURRENT_USER, HistoryKey());
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, HistoryKey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return Fail("cannot create the history key");
  }
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string value = name::kEntryPrefix + std::to_string(i);
    const std::string data = bench::Entry(i);
    if (RegSetValueExA(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS) {
      RegCloseKey(key);
      return Fail("cannot write " + value);
    }
  }
  RegCloseKey(key);
  return 0;
}

int PrepareSilent(std::size_t count) {
  if (const int failed = SetHistory(count)) return failed;
  DeleteFileA(SettingsFile().c_str());
  if (!WritePrivateProfileStringA(name::kOptionSection, name::kStartUpKey, "-1", SettingsFile().c_str())) {
    return Fail("cannot write " + SettingsFile());
  }
  RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, RunKey(), name::kAutostartValue);
  return 0;
}

int CheckSilent() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, HistoryKey(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return Fail("the history key is missing");
  }
  DWORD subkeys = 0, values = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(key);
  if (subkeys != 0 || values != 0) return Fail("the history still holds " + std::to_string(values) + " values");

  char command[2048] = {};
  DWORD size = sizeof command;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, RunKey(), name::kAutostartValue, RRF_RT_REG_SZ, nullptr, command, &size) !=
      ERROR_SUCCESS) {
    return Fail("no autostart value");
  }
  const std::string expected = "\"" + ExeFolder() + name::kExeFile + "\" " + name::kSilentSwitch;
  if (command != expected) return Fail(std::string("the autostart value is ") + command);

  char option[16] = {};
  GetPrivateProfileStringA(name::kOptionSection, name::kStartUpKey, "", option, sizeof option, SettingsFile().c_str());
  if (std::strcmp(option, "-1") != 0) return Fail(std::string("the settings file holds the option as ") + option);
  return 0;
}

int CleanUp() {
  RegDeleteTreeA(HKEY_CURRENT_USER, HistoryKey());
  RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, RunKey(), name::kAutostartValue);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const std::size_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
  if (command == "history" && argc == 3) return SetHistory(count);
  if (command == "silent-prepare" && argc == 3) return PrepareSilent(count);
  if (command == "silent-check") return CheckSilent();
  if (command == "clean-up") return CleanUp();
  return Fail("usage: bench_state.exe history N | silent-prepare N | silent-check | clean-up");
}
