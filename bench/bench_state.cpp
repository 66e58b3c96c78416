// Sets up and checks, with bare calls, the registry and the settings file
// around the process benchmarks' runs. Exit code 0 on success; otherwise a
// line on the standard output says what is wrong.
//
//   bench_state.exe history N          the history holds url1 ... urlN and
//                                      nothing else; no key of its times
//   bench_state.exe silent-prepare N   history of N; the settings file beside
//                                      this program holds the option on; no
//                                      autostart value
//   bench_state.exe silent-check       after a silent run: the history key there
//                                      and empty, no key of its times, the
//                                      autostart value the silent command of
//                                      kestro.exe beside this program, the
//                                      settings file holding the option on
//   bench_state.exe silent-all-prepare N   the same, and each of the four
//                                      other histories holding N entries in
//                                      its own format (N at most 26), every
//                                      history's option on
//   bench_state.exe silent-all-check   after a silent run: every history empty
//                                      as its format keeps it, the autostart
//                                      value as above, every option on
//   bench_state.exe cleared-check      after "kestro.exe /clear all": every
//                                      history empty as silent-all-check has it
//   bench_state.exe history-keys       writes every history's key, one a line,
//                                      as HKCU\... (for reg.exe)
//   bench_state.exe clean-up           every history key, the times key and the
//                                      autostart value removed
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_histories.h"
#include "bench_timing.h"
#include "core/names.h"

namespace {

using namespace kestrove;

// The keys without their leading "\".
const wchar_t* HistoryKey() { return name::kTypedUrlsKey + 1; }
const wchar_t* TimesKey() { return name::kTypedUrlsTimeKey + 1; }
const wchar_t* RunKey() { return name::kRunKey + 1; }

std::wstring ExeFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring file(path, n);
  return file.substr(0, file.find_last_of(L'\\') + 1);
}

std::wstring SettingsFile() { return ExeFolder() + name::kSettingsFile; }

// For the messages, which go to a pipe: the ASCII of a text and "?" for the rest.
std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow += c > 0 && c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

int Fail(const std::string& what) {
  std::printf("bench_state: %s\n", what.c_str());
  std::fflush(stdout);
  return 1;
}

// The history key and its times key removed (either may be missing).
void RemoveHistory() {
  RegDeleteTreeW(HKEY_CURRENT_USER, HistoryKey());
  RegDeleteTreeW(HKEY_CURRENT_USER, TimesKey());
}

bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

int SetHistory(std::size_t count) {
  RemoveHistory();
  if (KeyExists(TimesKey())) return Fail("cannot remove the key of the history's times");
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, HistoryKey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return Fail("cannot create the history key");
  }
  for (std::size_t i = 1; i <= count; ++i) {
    const std::wstring value = name::kEntryPrefix + std::to_wstring(i);
    const std::wstring data = Widen(bench::Entry(i));
    if (RegSetValueExW(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
      RegCloseKey(key);
      return Fail("cannot write " + Narrow(value));
    }
  }
  RegCloseKey(key);
  return 0;
}

int PrepareSilent(std::size_t count) {
  if (const int failed = SetHistory(count)) return failed;
  const std::wstring settings = SettingsFile();
  DeleteFileW(settings.c_str());
  if (!WritePrivateProfileStringW(name::kOptionSection, name::kStartUpKey, L"-1", settings.c_str())) {
    return Fail("cannot write " + Narrow(settings));
  }
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, RunKey(), name::kAutostartValue);
  return 0;
}

// The browser's history key there and empty, with no key of its times.
int CheckBrowserEmpty() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, HistoryKey(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return Fail("the history key is missing");
  }
  DWORD subkeys = 0, values = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(key);
  if (subkeys != 0 || values != 0) return Fail("the history still holds " + std::to_string(values) + " values");
  if (KeyExists(TimesKey())) return Fail("a key of the history's times was created");
  return 0;
}

int CheckSilent() {
  if (const int failed = CheckBrowserEmpty()) return failed;
  wchar_t command[2048] = {};
  DWORD size = sizeof command;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, RunKey(), name::kAutostartValue, RRF_RT_REG_SZ, nullptr, command, &size) !=
      ERROR_SUCCESS) {
    return Fail("no autostart value");
  }
  const std::wstring expected = L"\"" + ExeFolder() + name::kExeFile + L"\" " + name::kSilentSwitch;
  if (command != expected) return Fail("the autostart value is " + Narrow(command));

  wchar_t option[16] = {};
  GetPrivateProfileStringW(name::kOptionSection, name::kStartUpKey, L"", option, 16, SettingsFile().c_str());
  if (std::wstring(option) != L"-1") return Fail("the settings file holds the option as " + Narrow(option));
  return 0;
}

using bench::Format;
using bench::kOtherHistories;
using bench::OtherHistory;

std::wstring ValueName(Format format, std::size_t i) {  // i from 0
  switch (format) {
    case Format::Numbered:
      return name::kEntryPrefix + std::to_wstring(i + 1);
    case Format::MruNumbered:
      return name::kMruPrefix + std::to_wstring(i);
    case Format::Lettered:
      return std::wstring(1, static_cast<wchar_t>(L'a' + i));
  }
  return L"";
}

bool SetString(HKEY key, const std::wstring& value, const std::wstring& data) {
  return RegSetValueExW(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

int PrepareSilentAll(std::size_t count) {
  if (count > 26) return Fail("a lettered history holds at most 26 entries");
  if (const int failed = PrepareSilent(count)) return failed;
  const std::wstring settings = SettingsFile();
  for (const OtherHistory& history : kOtherHistories) {
    RegDeleteTreeW(HKEY_CURRENT_USER, history.key);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, history.key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      return Fail("cannot create " + Narrow(history.key));
    }
    std::wstring order;
    bool written = true;
    for (std::size_t i = 0; i < count; ++i) {
      written = written && SetString(key, ValueName(history.format, i), Widen(bench::Entry(i + 1)));
      order += ValueName(history.format, i);
    }
    if (history.format == Format::Lettered) written = written && SetString(key, name::kMruListValue, order);
    RegCloseKey(key);
    if (!written) return Fail("cannot write " + Narrow(history.key));
    if (!WritePrivateProfileStringW(name::kOptionSection, history.option_key, L"-1", settings.c_str())) {
      return Fail("cannot write " + Narrow(settings));
    }
  }
  return 0;
}

// Every other history empty as its format keeps it: a numbered key with no
// value; a lettered one with an empty MRUList and no letter; Remote
// Desktop's key with no MRU value. Every option still on.
int CheckOthersEmpty(bool options_on) {
  for (const OtherHistory& history : kOtherHistories) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, history.key, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return Fail(Narrow(history.key) + " is missing");
    }
    DWORD values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    wchar_t order[32] = {L'?'};
    DWORD size = sizeof order;
    const LSTATUS listed = RegQueryValueExW(key, name::kMruListValue, nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(order), &size);
    RegCloseKey(key);
    const DWORD expected = history.format == Format::Lettered ? 1 : 0;
    if (values != expected) return Fail(Narrow(history.key) + " holds " + std::to_string(values) + " values");
    if (history.format == Format::Lettered && (listed != ERROR_SUCCESS || order[0] != L'\0')) {
      return Fail(Narrow(history.key) + ": MRUList is not empty");
    }
    if (!options_on) continue;
    wchar_t option[16] = {};
    GetPrivateProfileStringW(name::kOptionSection, history.option_key, L"", option, 16, SettingsFile().c_str());
    if (std::wstring(option) != L"-1") return Fail(Narrow(history.option_key) + " is " + Narrow(option));
  }
  return 0;
}

int CheckSilentAll() {
  if (const int failed = CheckSilent()) return failed;
  return CheckOthersEmpty(true);
}

int CheckCleared() {
  if (const int failed = CheckBrowserEmpty()) return failed;
  return CheckOthersEmpty(false);
}

int PrintHistoryKeys() {
  std::printf("HKCU\\%s\n", Narrow(HistoryKey()).c_str());
  for (const OtherHistory& history : kOtherHistories) std::printf("HKCU\\%s\n", Narrow(history.key).c_str());
  std::fflush(stdout);
  return 0;
}

int CleanUp() {
  RemoveHistory();
  for (const OtherHistory& history : kOtherHistories) RegDeleteTreeW(HKEY_CURRENT_USER, history.key);
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, RunKey(), name::kAutostartValue);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const std::size_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
  if (command == "history" && argc == 3) return SetHistory(count);
  if (command == "silent-prepare" && argc == 3) return PrepareSilent(count);
  if (command == "silent-check") return CheckSilent();
  if (command == "silent-all-prepare" && argc == 3) return PrepareSilentAll(count);
  if (command == "silent-all-check") return CheckSilentAll();
  if (command == "cleared-check") return CheckCleared();
  if (command == "history-keys") return PrintHistoryKeys();
  if (command == "clean-up") return CleanUp();
  return Fail(
      "usage: bench_state.exe history N | silent-prepare N | silent-check | silent-all-prepare N | silent-all-check | "
      "cleared-check | history-keys | clean-up");
}
