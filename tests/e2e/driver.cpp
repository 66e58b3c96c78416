/*
 * Drives a separate program through Win32 for the tests: starts it, finds its windows, sends
 * messages and keystrokes, and reads back controls, files and registry values. Narrow text is
 * handled as CP932 and converted to UTF-16 where the registry and the combo box list are read.
 * Failures generally surface as a thrown DriverError. Actions that may open a modal box are sent
 * without waiting, then followed by Sync. The fixture at the end gives a test a new scratch
 * folder, a cleared history key and one running App at a time.
 */
#include "driver.h"

#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <utility>

#include "remote_memory.h"
#include "wide_driver.h"
#include "ui/control_ids.h"
#include "win/unique_handle.h"

namespace kestrove::e2e {
namespace {

// Wide and Narrow convert with this page, while the Win32 calls ending in A use the process's ANSI
// code page. The two must agree, or paths and window texts would not match; SetUp checks that.
constexpr UINT kCodePage = 932;

// Empty input returns early because MultiByteToWideChar treats a length of zero as an error. The
// first call measures and the second fills; as the length is given, no terminator is counted.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// The same two passes in the other direction. With flags 0 and no default character, a character
// that the target code page lacks is replaced rather than reported.
std::string Convert(UINT code_page, const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  const int n = WideCharToMultiByte(code_page, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

std::string Narrow(const std::wstring& wide) { return Convert(kCodePage, wide.data(), wide.size()); }

// CP932 text made readable in a failure message.
std::string Readable(const std::string& cp932) {
  const std::wstring wide = Wide(cp932);
  return Convert(CP_UTF8, wide.data(), wide.size());
}

std::string Hex(unsigned long value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

std::string Describe(HWND window) {
  return Hex(static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
}

// The noreturn mark lets functions such as RegGet end in a call to this without a return statement
// after it.
[[noreturn]] void Fail(const std::string& what) { throw DriverError(what); }

// Registry functions return their status instead of setting the last error, so those callers pass
// it in. The others rely on the default argument, which is evaluated at the call: nothing that
// changes the last error may come between.
[[noreturn]] void FailWin32(const std::string& what, DWORD error = GetLastError()) {
  Fail(what + " failed (error " + std::to_string(error) + ")");
}

// The wait is limited so that a hung target fails the test instead of blocking it. The handler's
// answer comes through result, so an answer of 0 is not taken for a failed send.
LRESULT SendA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wparam, lparam, SMTO_NORMAL, kTimeoutMs, &result)) {
    FailWin32("sending message " + Hex(message) + " to window " + Describe(window));
  }
  return static_cast<LRESULT>(result);
}

LRESULT SendW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kTimeoutMs, &result)) {
    FailWin32("sending message " + Hex(message) + " to window " + Describe(window));
  }
  return static_cast<LRESULT>(result);
}

// Sent without waiting for the handler: the target may open a modal box.
void Notify(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!SendNotifyMessageA(window, message, wparam, lparam)) {
    FailWin32("sending message " + Hex(message) + " to window " + Describe(window));
  }
}

// Posted messages are handled in the target's message loop and the caller does not wait. After
// Close or SysClose a test therefore needs a wait of its own, such as WaitForMessageBox or
// WaitForExit.
void Post(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!PostMessageA(window, message, wparam, lparam)) {
    FailWin32("posting message " + Hex(message) + " to window " + Describe(window));
  }
}

// A missing key gives an empty handle, which callers treat as nothing there. Other errors, such as
// denied access, throw so that they are not mistaken for absence.
win::UniqueHkey OpenKey(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExW(root, Wide(path).c_str(), 0, access, &key);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) FailWin32("opening registry key " + Readable(path), static_cast<DWORD>(status));
  return win::UniqueHkey(key);
}

const char* TypeName(DWORD type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_QWORD: return "REG_QWORD";
    default: return "REG_?";
  }
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

// ---------------------------------------------------------------- waiting

void WaitUntil(const std::function<bool()>& done, const std::string& what, DWORD timeout_ms) {
  // The condition is tried before the clock is read, so one that already holds succeeds even with
  // a timeout of 0. An exception from the condition ends the wait early, which WaitForWindow uses.
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (done()) return;
    if (GetTickCount64() - start >= timeout_ms) {
      Fail("timed out after " + std::to_string(timeout_ms) + " ms waiting for " + what);
    }
    Sleep(20);
  }
}

// ---------------------------------------------------------------- files

std::string KestroExe() {
  const char* value = std::getenv("KESTROVE_EXE");
  if (!value || !*value) Fail("KESTROVE_EXE is not set: run the end-to-end tests through ctest");
  std::string path = value;
  if (path.front() == '/') path = "Z:" + path;  // Wine maps the Unix root to Z:
  // For example /build/kestro.exe becomes Z:\build\kestro.exe. Going byte by byte works because
  // the second byte of a CP932 character is 0x40 or higher, so 0x2F is a real slash.
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

namespace {

// No result is checked here. A tree that could not be removed shows up in the constructors, where
// creating the folder fails if it still exists.
void RemoveTree(const std::string& path) { RemoveTreeW(Wide(path)); }

}  // namespace

// The process id keeps test programs running side by side apart and the counter keeps folders
// within one process apart, as in kestrove-e2e-4242-1 and kestrove-e2e-4242-2. Process ids are
// reused, so a tree left by an earlier run is removed first.
ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH + 1];
  const DWORD n = GetTempPathA(sizeof temp, temp);
  // On success the result is the length without the terminator; for a buffer that is too small it
  // is the size needed. Both 0 and a value above MAX_PATH therefore mean that temp holds no path.
  if (n == 0 || n > MAX_PATH) FailWin32("GetTempPathA");
  std::string base(temp, n);
  if (base.back() == '\\') base.pop_back();
  path_ = base + "\\kestrove-e2e-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  RemoveTree(path_);
  if (!CreateDirectoryA(path_.c_str(), nullptr)) FailWin32("creating folder " + Readable(path_));
}

// Makes missing parents from the top down and records those it made, so that the destructor leaves
// folders that were there before. The path must start with a drive and a backslash, which the scan
// skips. For C:\a\b the backslash at index 4 gives the parent C:\a, and CreateFolder then makes
// C:\a\b.
ScratchDir::ScratchDir(const std::string& path) : path_(path) {
  RemoveTree(path_);
  // Each backslash after the drive's root ends a parent folder; a 0x5C that is
  // the second byte of a double-byte character does not.
  for (std::size_t at = 3; at < path_.size(); ++at) {
    if (IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(path_[at]))) {
      ++at;
    } else if (path_[at] == '\\') {
      const std::string parent = path_.substr(0, at);
      if (CreateDirectoryA(parent.c_str(), nullptr)) {
        created_parents_.push_back(parent);
      } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
        FailWin32("creating folder " + Readable(parent));
      }
    }
  }
  CreateFolder(path_);
}

ScratchDir::~ScratchDir() {
  // The tree goes first and the parents follow from the deepest up, because RemoveDirectoryA takes
  // only an empty folder.
  RemoveTree(path_);
  // Fails, as it should, on a parent that still holds something.
  for (auto parent = created_parents_.rbegin(); parent != created_parents_.rend(); ++parent) {
    RemoveDirectoryA(parent->c_str());
  }
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // Existing content is replaced. Share mode 0 makes the open fail while another handle to the
  // file is open, so a file still in use by the program is reported here.
  UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) FailWin32("creating file " + Readable(path));
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    FailWin32("writing file " + Readable(path));
  }
}

// Gives no value for a missing file, a folder or a file that cannot be opened, but an empty string
// for an empty file, so a test can tell the two apart. The share flags allow reading while another
// process still has the file open for writing, as when a test polls for output.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that is already gone counts as removed, so tests can call this without checking first. A
// missing parent folder is a different error and still throws.
void RemoveFile(const std::string& path) {
  if (!DeleteFileA(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
    FailWin32("deleting file " + Readable(path));
  }
}

// The FALSE lets the copy overwrite an existing target.
void CopyFileTo(const std::string& from, const std::string& to) {
  if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) FailWin32("copying " + Readable(from) + " to " + Readable(to));
}

void CreateFolder(const std::string& path) {
  if (!CreateDirectoryA(path.c_str(), nullptr)) FailWin32("creating folder " + Readable(path));
}

void RemoveFolder(const std::string& path) {
  if (!RemoveDirectoryA(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
    FailWin32("removing folder " + Readable(path));
  }
}

// ---------------------------------------------------------------- registry

RegValue RegValue::String(const std::string& text, DWORD type, bool terminated) {
  // Holds the bytes as the registry stores them: "ab" becomes the 6 bytes 61 00 62 00 00 00, or
  // the first 4 of them when no terminator is wanted.
  std::wstring wide = Wide(text);
  if (terminated) wide.push_back(L'\0');
  RegValue value{type, {}};
  const auto* bytes = reinterpret_cast<const BYTE*>(wide.data());
  value.data.assign(bytes, bytes + wide.size() * sizeof(wchar_t));
  return value;
}

RegValue RegValue::Dword(DWORD number) {
  RegValue value{REG_DWORD, {}};
  const auto* bytes = reinterpret_cast<const BYTE*>(&number);
  value.data.assign(bytes, bytes + sizeof number);
  return value;
}

RegValue RegValue::Binary(const std::vector<BYTE>& bytes, DWORD type) { return RegValue{type, bytes}; }

// The division drops an odd last byte, so 5 bytes give 2 characters. The text ends at the first
// zero, so a REG_MULTI_SZ yields its first string; data without a terminator is taken whole.
std::string RegValue::Text() const {
  std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
  std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(wide.size() * sizeof(wchar_t)),
            reinterpret_cast<BYTE*>(wide.data()));
  const std::size_t end = wide.find(L'\0');
  if (end != std::wstring::npos) wide.resize(end);
  return Narrow(wide);
}

// GoogleTest finds this function by its name and argument types when it prints a value in a failed
// comparison, so the signature and the namespace must stay as they are.
void PrintTo(const RegValue& value, std::ostream* out) {
  *out << TypeName(value.type) << " (" << value.data.size() << " bytes)";
  if (IsStringType(value.type)) {
    *out << " \"" << Readable(value.Text()) << "\"";
    // Text returns the same string with or without a terminator. Without this note, two values
    // that differ in just that would print the same text and leave the byte count as the sole
    // hint.
    if (value.data.size() < 2 || value.data[value.data.size() - 1] != 0 || value.data[value.data.size() - 2] != 0) {
      *out << " without terminator";
    }
  } else {
    *out << std::hex << std::setfill('0');
    // The cast makes the byte print as a number instead of a character, and setw is repeated
    // because it applies to a single output.
    for (BYTE b : value.data) *out << ' ' << std::setw(2) << static_cast<unsigned>(b);
    *out << std::dec;
  }
}

bool RegKeyExists(HKEY root, const std::string& path) { return static_cast<bool>(OpenKey(root, path, KEY_READ)); }

void RegDeleteKeyTree(HKEY root, const std::string& path) {
  const LSTATUS status = RegDeleteTreeW(root, Wide(path).c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    FailWin32("deleting registry key " + Readable(path), static_cast<DWORD>(status));
  }
  // Looks again after the delete, so that a key which is still there stops the test here rather
  // than passing its old values on.
  if (RegKeyExists(root, path)) Fail("registry key " + Readable(path) + " is still there after deleting it");
}

void RegSet(HKEY root, const std::string& path, const std::string& name, const RegValue& value) {
  HKEY raw = nullptr;
  LSTATUS status = RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr);
  if (status != ERROR_SUCCESS) FailWin32("creating registry key " + Readable(path), static_cast<DWORD>(status));
  win::UniqueHkey key(raw);
  // Non-zero bytes after the data: the registry appends a terminator to string
  // data that is directly followed by a zero character.
  std::vector<BYTE> data = value.data;
  // The size passed below is still that of value.data, so these two bytes are not stored: 4 bytes
  // of string data go in as a 6-byte buffer with size 4.
  data.insert(data.end(), {0xFF, 0xFF});
  status = RegSetValueExW(key.get(), Wide(name).c_str(), 0, value.type, data.data(),
                          static_cast<DWORD>(value.data.size()));
  if (status != ERROR_SUCCESS) FailWin32("setting registry value " + Readable(name), static_cast<DWORD>(status));
}

void RegSetString(HKEY root, const std::string& path, const std::string& name, const std::string& text) {
  RegSet(root, path, name, RegValue::String(text));
}

std::optional<RegValue> RegGet(HKEY root, const std::string& path, const std::string& name) {
  const win::UniqueHkey key = OpenKey(root, path, KEY_READ);
  if (!key) return std::nullopt;
  const std::wstring wide_name = Wide(name);
  // The size and the data are read by separate calls, and the value may grow in between.
  // ERROR_MORE_DATA then starts again with a new size, up to five attempts.
  for (int attempt = 0; attempt < 5; ++attempt) {
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) FailWin32("reading registry value " + Readable(name), static_cast<DWORD>(status));
    RegValue value{type, std::vector<BYTE>(size)};
    status = RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, value.data.data(), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) FailWin32("reading registry value " + Readable(name), static_cast<DWORD>(status));
    // The second call reports the type and size it really read, which differ from the first if the
    // value was rewritten meanwhile; a shorter value must be cut to its size.
    value.type = type;
    value.data.resize(size);
    return value;
  }
  Fail("registry value " + Readable(name) + " keeps growing while it is read");
}

void RegDeleteValueIfAny(HKEY root, const std::string& path, const std::string& name) {
  const win::UniqueHkey key = OpenKey(root, path, KEY_ALL_ACCESS);
  if (!key) return;
  const LSTATUS status = RegDeleteValueW(key.get(), Wide(name).c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    FailWin32("deleting registry value " + Readable(name), static_cast<DWORD>(status));
  }
}

// The map makes comparisons independent of the order in which the registry lists the values. A
// missing key and a key without values both give an empty map, so use RegKeyExists to tell them
// apart.
std::map<std::string, RegValue> RegValues(HKEY root, const std::string& path) {
  std::map<std::string, RegValue> values;
  const win::UniqueHkey key = OpenKey(root, path, KEY_READ);
  if (!key) return values;
  DWORD count = 0, max_name = 0, max_data = 0;
  LSTATUS status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                    &max_name, &max_data, nullptr, nullptr);
  if (status != ERROR_SUCCESS) FailWin32("querying registry key " + Readable(path), static_cast<DWORD>(status));
  for (DWORD i = 0; i < count; ++i) {
    // max_name counts characters without the terminator, hence the extra one; max_data is in
    // bytes. Both sizes must be set again in each round, because RegEnumValueW overwrites them
    // with the lengths of the value it returned.
    std::wstring name(max_name + 1, L'\0');
    DWORD name_size = max_name + 1;
    RegValue value{REG_NONE, std::vector<BYTE>(max_data)};
    DWORD data_size = max_data;
    status = RegEnumValueW(key.get(), i, name.data(), &name_size, nullptr, &value.type, value.data.data(), &data_size);
    if (status != ERROR_SUCCESS) FailWin32("listing registry values of " + Readable(path), static_cast<DWORD>(status));
    name.resize(name_size);
    value.data.resize(data_size);
    values.emplace(Narrow(name), std::move(value));
  }
  return values;
}

std::vector<std::string> RegSubkeys(HKEY root, const std::string& path) {
  std::vector<std::string> names;
  const win::UniqueHkey key = OpenKey(root, path, KEY_READ);
  if (!key) return names;
  for (DWORD i = 0;; ++i) {
    // A registry key name has at most 255 characters, so this holds it with its terminator.
    wchar_t name[256];
    DWORD size = 256;
    const LSTATUS status = RegEnumKeyExW(key.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) FailWin32("listing subkeys of " + Readable(path), static_cast<DWORD>(status));
    names.push_back(Narrow(std::wstring(name, size)));
  }
  return names;
}

// Numbers the values from 1: two addresses become url1 and url2. The key is deleted first, since a
// shorter list would otherwise leave the higher numbers of a longer one behind.
void SeedHistory(const std::vector<std::string>& urls) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
  for (std::size_t i = 0; i < urls.size(); ++i) {
    RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url" + std::to_string(i + 1), urls[i]);
  }
  // RegSetString creates the key along with the first value. With no addresses nothing has created
  // it yet, so the empty key is made here.
  if (urls.empty()) {
    HKEY raw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(kTypedUrlsKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw,
                        nullptr) != ERROR_SUCCESS) {
      Fail("cannot create the typed-address history key");
    }
    RegCloseKey(raw);
  }
}

// Uses the same names and the same RegValue::String defaults as SeedHistory, so after
// SeedHistory(urls) the key read by RegValues equals this map.
std::map<std::string, RegValue> HistoryValues(const std::vector<std::string>& urls) {
  std::map<std::string, RegValue> values;
  for (std::size_t i = 0; i < urls.size(); ++i) values["url" + std::to_string(i + 1)] = RegValue::String(urls[i]);
  return values;
}

// ---------------------------------------------------------------- process

App::App(const std::string& exe, const std::string& args, const std::string& current_dir) {
  // The executable is named twice: as the application, so that no search for it takes place, and
  // in quotes on the command line, so that the program gets it as one first argument even if it
  // contains spaces.
  std::string command_line = "\"" + exe + "\"";
  if (!args.empty()) command_line += " " + args;
  std::string folder = current_dir;
  if (folder.empty()) folder = exe.substr(0, exe.find_last_of('\\'));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &info_)) {
    FailWin32("starting " + Readable(command_line));
  }
  pid_ = info_.dwProcessId;
}

// Stays in UTF-16 throughout, so a path with characters that the ANSI code page lacks reaches
// CreateProcessW intact.
App::App(const std::wstring& exe, const std::wstring& args) {
  std::wstring command_line = L"\"" + exe + L"\"";
  if (!args.empty()) command_line += L" " + args;
  const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &info_)) {
    FailWin32("starting a program by its UTF-16 path");
  }
  pid_ = info_.dwProcessId;
}

App::~App() {
  // Kill still needs the process handle, so the handles are closed after it.
  Kill();
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

// A timeout of 0 turns the wait into a query. The exit code would be a poorer test, because a
// program can itself exit with the value of STILL_ACTIVE.
bool App::Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

DWORD App::WaitForExit(DWORD timeout_ms) {
  if (WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) {
    Fail("timed out after " + std::to_string(timeout_ms) + " ms waiting for process " + std::to_string(pid_) +
         " to exit");
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(info_.hProcess, &code)) FailWin32("GetExitCodeProcess");
  return code;
}

void App::Kill() {
  if (!Running()) return;
  // TerminateProcess returns before the process is gone, hence the wait after it. The code 255
  // keeps a killed program from looking like one that ended with 0.
  TerminateProcess(info_.hProcess, 255);
  WaitForSingleObject(info_.hProcess, kTimeoutMs);
}

namespace {

struct WindowSearch {
  DWORD pid;
  const char* cls;
  bool visible_only;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopWindow(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // The process id keeps out windows of the same class in other programs, which matters for a
  // shared class such as #32770.
  if (pid == search.pid && ClassOf(window) == search.cls && (!search.visible_only || IsWindowVisible(window))) {
    search.found.push_back(window);
  }
  return TRUE;
}

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK FindControl(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<ControlSearch*>(param);
  if (GetDlgCtrlID(window) != search.id) return TRUE;
  search.found = window;
  return FALSE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> App::Windows(const char* cls, bool visible_only) const {
  WindowSearch search{pid_, cls, visible_only, {}};
  EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND App::FindTopWindow(const char* cls, bool visible_only) const {
  const std::vector<HWND> found = Windows(cls, visible_only);
  return found.empty() ? nullptr : found.front();
}

HWND App::WaitForWindow(const char* cls, DWORD timeout_ms) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        // Asked in each poll, so that a program that ends during start is reported at once instead
        // of after the whole timeout.
        if (!Running()) Fail(std::string("process exited while waiting for a window of class ") + cls);
        found = FindTopWindow(cls);
        return found != nullptr;
      },
      std::string("a visible window of class ") + cls, timeout_ms);
  return found;
}

// #32770 is the class of standard Windows dialogs, so this finds a file dialog as well as a
// message box.
HWND App::WaitForMessageBox(DWORD timeout_ms) const { return WaitForWindow("#32770", timeout_ms); }

// ---------------------------------------------------------------- reading

std::string ClassOf(HWND window) {
  char name[256];
  const int n = GetClassNameA(window, name, sizeof name);
  return std::string(name, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string WindowText(HWND window) {
  // The length may count UTF-16 units: leave room for two bytes each.
  const auto length = static_cast<std::size_t>(SendA(window, WM_GETTEXTLENGTH, 0, 0));
  // A title of 3 units gets 8 bytes: room for three double-byte characters and a terminator.
  std::string text(2 * length + 2, '\0');
  const auto copied = static_cast<std::size_t>(SendA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(std::min(copied, text.size()));
  return text;
}

// EnumChildWindows also goes through nested children, whereas GetDlgItem sees direct children, so
// a control inside a panel is found too. If an identifier occurs twice, the first one met is
// returned.
HWND Control(HWND parent, int id) {
  ControlSearch search{id, nullptr};
  EnumChildWindows(parent, FindControl, reinterpret_cast<LPARAM>(&search));
  if (!search.found) Fail("no control with identifier " + std::to_string(id) + " in window " + Describe(parent));
  return search.found;
}

std::vector<std::string> ComboItems(HWND combo) {
  const LRESULT count = SendW(combo, CB_GETCOUNT, 0, 0);
  if (count < 0) Fail("CB_GETCOUNT failed on window " + Describe(combo));
  std::vector<std::string> items;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0) Fail("CB_GETLBTEXTLEN failed for item " + std::to_string(i));
    // The wide messages count in UTF-16 units without the terminator, hence the extra one. Errors
    // come back as negative numbers and are checked before the casts to unsigned.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0) Fail("CB_GETLBTEXT failed for item " + std::to_string(i));
    text.resize(static_cast<std::size_t>(copied));
    items.push_back(Narrow(text));
  }
  return items;
}

// Gives -1 (CB_ERR) when no item is selected.
int ComboSelection(HWND combo) { return static_cast<int>(SendA(combo, CB_GETCURSEL, 0, 0)); }

bool IsChecked(HWND button) { return SendA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string StatusText(HWND status_bar) {
  DWORD pid = 0;
  GetWindowThreadProcessId(status_bar, &pid);
  UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process.get()) FailWin32("opening process " + std::to_string(pid));
  // The length may count UTF-16 units: leave room for two bytes each.
  const std::size_t length = LOWORD(SendA(status_bar, SB_GETTEXTLENGTHA, 0, 0));
  std::string text(2 * length + 2, '\0');
  // Windows copies the text of WM_GETTEXT between processes, but passes the pointer of SB_GETTEXTA
  // on as it is. The buffer therefore has to lie in the status bar's process, from where
  // ReadProcessMemory fetches the text.
  RemoteBuffer remote(process.get(), text.size());
  SendA(status_bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(remote.get()));
  SIZE_T read = 0;
  if (!ReadProcessMemory(process.get(), remote.get(), text.data(), text.size(), &read)) {
    FailWin32("ReadProcessMemory");
  }
  // Without a zero in the text, find returns npos, and min then picks the number of bytes read.
  text.resize(std::min(text.find('\0'), static_cast<std::size_t>(read)));
  return text;
}

RECT RectIn(HWND form, HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) FailWin32("GetWindowRect");
  // Turns screen coordinates into client coordinates of form. The RECT is passed as two points,
  // its upper left and lower right corners.
  MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ClientRectOf(HWND window) {
  RECT rect{};
  if (!GetClientRect(window, &rect)) FailWin32("GetClientRect");
  return rect;
}

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }

// GetFocus covers the calling thread, so the thread that owns the window is asked instead. The
// result is null when none of its windows has the focus.
HWND FocusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) FailWin32("GetGUIThreadInfo");
  return info.hwndFocus;
}

HWND ForegroundWindow() { return GetForegroundWindow(); }

MessageBoxInfo ReadMessageBox(HWND box) {
  constexpr int kTextId = 0xFFFF;  // the message's static control
  MessageBoxInfo info;
  info.caption = WindowText(box);
  info.owner = GetWindow(box, GW_OWNER);
  std::vector<HWND> children;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    const std::string cls = ClassOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (_stricmp(cls.c_str(), "Static") == 0) {
      // The icon is a Static control as well, so the style is tested before the identifier. It
      // counts when it is visible and really has an image.
      if ((style & SS_TYPEMASK) == SS_ICON) {
        if (IsWindowVisible(child) && SendA(child, STM_GETICON, 0, 0) != 0) info.has_icon = true;
      } else if (GetDlgCtrlID(child) == kTextId) {
        info.text = WindowText(child);
      }
    } else if (_stricmp(cls.c_str(), "Button") == 0 && IsWindowVisible(child)) {
      // Both lists are filled together, so the same index means the same button. Hidden buttons
      // are left out, since the user cannot see them.
      info.buttons.push_back(GetDlgCtrlID(child));
      info.button_texts.push_back(WindowText(child));
    }
  }
  return info;
}

// ---------------------------------------------------------------- acting

void Sync(HWND window) {
  // WM_NULL does nothing, but its return shows that the window's thread has got round to sent
  // messages. Posted messages and input may still be waiting, as sent ones overtake them; SendKeys
  // therefore uses a repaint as its barrier.
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &result)) return;
  // A window that the message destroyed (a box closed by its button) has
  // nothing left to wait for.
  if (IsWindow(window)) FailWin32("waiting for window " + Describe(window) + " to handle its messages");
}

// The click may open a modal box and then does not return until the box closes. Notify does not
// wait for that, and the message loop of the box answers the Sync.
void Click(HWND button) {
  Notify(button, BM_CLICK, 0, 0);
  Sync(button);
}

void Command(HWND form, int id) {
  // A high word and an lparam of 0 are what a menu choice sends, so this picks a menu item without
  // opening the menu.
  Notify(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  Sync(form);
}

void SetText(HWND window, const std::string& text) {
  if (!SendA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()))) {
    Fail("WM_SETTEXT refused by window " + Describe(window));
  }
}

void SelectComboItem(HWND combo, int index) {
  if (SendA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != index) {
    Fail("CB_SETCURSEL " + std::to_string(index) + " refused by window " + Describe(combo));
  }
  // CB_SETCURSEL does not notify the parent, as a choice by the user would. Without this message
  // the program would not learn of the new selection.
  Notify(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  Sync(combo);
}

void AnswerMessageBox(HWND box, int button_id) {
  HWND button = GetDlgItem(box, button_id);
  if (!button || !IsWindowVisible(button)) {
    Fail("message box " + Describe(box) + " has no button " + std::to_string(button_id));
  }
  Click(button);
}

void Close(HWND window) { Post(window, WM_CLOSE, 0, 0); }

// Takes the road of the system menu; the default window procedure turns SC_CLOSE into WM_CLOSE.
void SysClose(HWND window) { Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

// A visible window of the test program that can take the foreground from the program under test.
// It must be destroyed on the thread that created it, as DestroyWindow requires.
DecoyWindow::DecoyWindow()
    : hwnd_(CreateWindowExA(0, "STATIC", "decoy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr)) {
  if (!hwnd_) FailWin32("creating a decoy window");
}

DecoyWindow::~DecoyWindow() { DestroyWindow(hwnd_); }

void BringToFront(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  int stable = 0;
  int polls = 0;
  WaitUntil(
      [&] {
        if (GetForegroundWindow() == top) return ++stable >= 8;  // 160 ms in a row
        stable = 0;
        // Windows may refuse or undo a change of the foreground, so the request is repeated on
        // misses 0, 25, 50 and so on, about every half second. A miss also restarts the count of
        // steady polls.
        if (polls++ % 25 == 0) SetForegroundWindow(top);
        return false;
      },
      "window " + Describe(top) + " to become the foreground window");
  Sync(top);
}

namespace {

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  // A keyboard message carries the scan code as well as the virtual key, so both are filled in.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Sends the keys and returns once the target thread has handled all of them.
// The barrier is a repaint: a thread takes WM_PAINT only when no input and no
// posted message (the characters made from the keys among them) is waiting,
// so once a control it owns has been invalidated after the keys and is valid
// again, everything before has been handled. A key that hides or destroys
// the control leaves nothing to wait for.
void SendKeys(HWND target, const std::vector<INPUT>& inputs) {
  HWND top = GetAncestor(target, GA_ROOT);
  // SendInput delivers to whichever window is in the foreground, not to target, so this check
  // keeps the keys out of another program.
  if (GetForegroundWindow() != top) Fail("window " + Describe(top) + " lost the foreground before keys were sent");
  // Chosen before the keys are sent, because they may move the focus. The top window stands in
  // when no control inside it has the focus.
  HWND painted = FocusedWindow(top);
  if (!painted || GetAncestor(painted, GA_ROOT) != top) painted = top;
  // One call for the whole sequence keeps other input from getting in between. The cast is needed
  // because SendInput takes a pointer to non-const.
  if (SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT)) !=
      inputs.size()) {
    FailWin32("SendInput");
  }
  auto gone = [&] { return !IsWindow(painted) || !IsWindowVisible(painted); };
  if (gone()) return;
  InvalidateRect(painted, nullptr, FALSE);
  WaitUntil([&] { return gone() || !GetUpdateRect(painted, nullptr, FALSE); },
            "window " + Describe(top) + " to handle the keys sent to it");
  // The keys may have closed the window, as Alt+F4 does, and then there is nothing to wait for.
  if (IsWindow(top)) Sync(top);
}

}  // namespace

void PressKey(HWND target, WORD key, std::initializer_list<WORD> modifiers) {
  BringToFront(target);
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  // Modifiers are released in the reverse order of pressing: Alt+F is sent as Alt down, F down, F
  // up, Alt up. A missing release would leave the key held for the input that follows.
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) inputs.push_back(KeyInput(*m, true));
  SendKeys(target, inputs);
}

void TypeText(HWND target, const std::string& text) {
  BringToFront(target);
  std::vector<INPUT> inputs;
  for (char c : text) {
    // The low byte is the virtual key and bit 0 of the high byte means Shift. On a usual layout
    // 'a' and 'A' both give key 0x41, the second with Shift. The test for -1 must come before the
    // bytes are split.
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1) Fail(std::string("no key types the character '") + c + "'");
    const WORD key = LOBYTE(scan);
    const bool shift = (HIBYTE(scan) & 1) != 0;
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  }
  SendKeys(target, inputs);
}

// ---------------------------------------------------------------- kestro.exe

std::string MainForm::Status() const { return StatusText(Item(ui::id::kStatusBar)); }

// The addresses, the edit text and the selection are read from one combo box: its list, its edit
// field and its current index.
std::vector<std::string> MainForm::Urls() const { return ComboItems(Item(ui::id::kAddressBox)); }

std::string MainForm::EditText() const { return WindowText(Item(ui::id::kAddressBox)); }

int MainForm::Selection() const { return ComboSelection(Item(ui::id::kAddressBox)); }

bool MainForm::OptionChecked() const { return IsChecked(Item(ui::id::kClearAtLogOnBox)); }

void MainForm::WaitForStatus(const std::string& status, DWORD timeout_ms) const {
  std::string last;
  try {
    // Each poll stores what it read, so the message below can quote the last text instead of just
    // reporting a timeout.
    WaitUntil([&] { return (last = Status()) == status; }, "the status line", timeout_ms);
  } catch (const DriverError&) {
    Fail("timed out waiting for the status line \"" + Readable(status) + "\"; it reads \"" + Readable(last) + "\"");
  }
}

void MainForm::WaitForCaption(const std::string& caption, DWORD timeout_ms) const {
  std::string last;
  try {
    WaitUntil([&] { return (last = Caption()) == caption; }, "the caption", timeout_ms);
  } catch (const DriverError&) {
    Fail("timed out waiting for the caption \"" + Readable(caption) + "\"; it reads \"" + Readable(last) + "\"");
  }
}

// ---------------------------------------------------------------- fixture

void KestroveTest::SetUp() {
  // Checked first: the fatal assertion leaves SetUp before a folder is made or the registry is
  // changed.
  ASSERT_EQ(GetACP(), kCodePage) << "the tests need Wine's ANSI code page 932: run them with LANG=ja_JP.UTF-8";
  dir_ = std::make_unique<ScratchDir>();
  CopyFileTo(KestroExe(), ExePath());
  // The history key and the autostart value lie outside the scratch folder and outlast a test, so
  // they are cleared before the next one starts.
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
  RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro");
  ASSERT_FALSE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro").has_value());
}

void KestroveTest::TearDown() {
  // The program must end before its folder is deleted, because Windows does not delete the file of
  // a running executable.
  app_.reset();
  dir_.reset();
}

App& KestroveTest::Start(const std::string& args, const std::string& current_dir) {
  // Ends the previous program before the new one starts; the assignment alone would start the
  // second while the first still ran. References from an earlier Start are invalid from here on.
  app_.reset();
  app_ = std::make_unique<App>(ExePath(), args, current_dir);
  return *app_;
}

MainForm KestroveTest::StartAndWaitForMain(const std::string& args) {
  Start(args);
  // The form holds the window handle of this run, so it must not be used after another Start.
  return MainForm(app_->WaitForWindow(ui::kMainWindowClass));
}

}  // namespace kestrove::e2e
