/*
 * Reads and controls a running program from outside through the wide Win32 functions, while
 * callers pass and receive UTF-8 strings. Text becomes UTF-16 just before a system call and UTF-8
 * again just after, through Decode and Utf8. Window messages go through one send with a timeout;
 * where the answer lies in the program's own memory, its process is opened and a buffer is used
 * there. What messages cannot reach is read by loading a helper library into the program and
 * collecting the file it writes.
 */
#include "wide_driver.h"

#include <commctrl.h>

#include <algorithm>

#include "remote_memory.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

// The default argument is evaluated where the call stands, so no call that changes the last error
// may come between the failing call and this one.
[[noreturn]] void FailW32(const std::string& what, DWORD error = GetLastError()) {
  throw DriverError(what + " failed (error " + std::to_string(error) + ")");
}

// Converts in two passes, the first for the length and the second for the text. Empty input
// returns early because MultiByteToWideChar treats a size of zero as an error. The size is passed
// explicitly, so no terminator is counted: the two UTF-8 bytes C3 A9 give n = 1.
std::wstring Decode(UINT code_page, const std::string& bytes) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return wide;
}

// The return value of SendMessageTimeoutW tells only whether the send worked; the window's answer
// arrives in `result`. An answer of 0, such as an empty text's length, is therefore not taken for
// a failure.
LRESULT SendW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kTimeoutMs, &result)) {
    FailW32("sending message " + std::to_string(message));
  }
  return static_cast<LRESULT>(result);
}


BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

// Works depth first, because RemoveDirectoryW removes only an empty folder. Failures are not
// reported, so a path that does not exist is simply passed over.
void RemoveTreeW(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Following "." would recurse without end, and ".." would climb out and delete the folder's
      // neighbours.
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTreeW(child);
      } else {
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    // An open search holds on to the folder, so it is closed before the folder is removed.
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

std::string FromCp932(const std::string& cp932) { return Utf8(Decode(932, cp932)); }

// Takes its length from the string, not from a terminator. U+1F600 is two UTF-16 units and comes
// out as four bytes.
std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Utf16(const std::string& utf8) { return Decode(CP_UTF8, utf8); }

// WM_GETTEXTLENGTH leaves out the terminator, while the size given to WM_GETTEXT includes it: "OK"
// has length 2 and needs a buffer of 3. The reported length may exceed the real one, so the text
// is cut to what was copied.
std::string WindowTextW(HWND window) {
  const auto length = static_cast<std::size_t>(SendW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  const auto copied = static_cast<std::size_t>(SendW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(std::min(copied, length));
  return Utf8(text);
}

// CB_GETLBTEXT is given no buffer size, so each item's length is asked for first and one unit
// added for the terminator. Negative answers are errors and must be caught before the cast to an
// unsigned size.
std::vector<std::string> ComboItemsW(HWND combo) {
  const LRESULT count = SendW(combo, CB_GETCOUNT, 0, 0);
  if (count < 0) throw DriverError("CB_GETCOUNT failed");
  std::vector<std::string> items;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0) throw DriverError("CB_GETLBTEXTLEN failed for item " + std::to_string(i));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0) throw DriverError("CB_GETLBTEXT failed for item " + std::to_string(i));
    text.resize(static_cast<std::size_t>(copied));
    items.push_back(Utf8(text));
  }
  return items;
}

std::string StatusTextW(HWND status_bar) {
  DWORD pid = 0;
  GetWindowThreadProcessId(status_bar, &pid);
  UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process.get()) FailW32("opening process " + std::to_string(pid));
  // The low word holds the length; the high word holds the drawing type.
  const std::size_t length = LOWORD(SendW(status_bar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(length + 1, L'\0');
  // The system does not carry the buffer of SB_GETTEXTW across processes as it does for
  // WM_GETTEXT. The status bar writes to an address in its own process, so the buffer must lie
  // there.
  RemoteBuffer remote(process.get(), text.size() * sizeof(wchar_t));
  SendW(status_bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote.get()));
  SIZE_T read = 0;
  if (!ReadProcessMemory(process.get(), remote.get(), text.data(), text.size() * sizeof(wchar_t), &read)) {
    FailW32("ReadProcessMemory");
  }
  // Without a terminator, find gives npos, the largest size, and the count of units read wins.
  text.resize(std::min(text.find(L'\0'), static_cast<std::size_t>(read) / sizeof(wchar_t)));
  return Utf8(text);
}

WideMessageBox ReadMessageBoxW(HWND box) {
  constexpr int kTextId = 0xFFFF;  // the message's static control
  WideMessageBox info;
  info.caption = WindowTextW(box);
  std::vector<HWND> children;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    const std::string cls = ClassOf(child);
    // The icon of a message box is a Static too, so the class alone would not single out the
    // message.
    if (_stricmp(cls.c_str(), "Static") == 0 && GetDlgCtrlID(child) == kTextId) {
      info.text = WindowTextW(child);
    } else if (_stricmp(cls.c_str(), "Button") == 0 && IsWindowVisible(child)) {
      info.button_texts.push_back(WindowTextW(child));
    }
  }
  return info;
}

// Registry strings are stored with their terminator and measured in bytes: "ab" becomes three
// units, six bytes.
RegValue WideString(const std::string& utf8) {
  std::wstring wide = Utf16(utf8);
  wide.push_back(L'\0');
  const auto* bytes = reinterpret_cast<const BYTE*>(wide.data());
  return RegValue{REG_SZ, std::vector<BYTE>(bytes, bytes + wide.size() * sizeof(wchar_t))};
}

void SeedHistoryW(const std::vector<std::string>& urls) {
  SeedHistory({});
  for (std::size_t i = 0; i < urls.size(); ++i) {
    RegSet(HKEY_CURRENT_USER, kTypedUrlsKey, "url" + std::to_string(i + 1), WideString(urls[i]));
  }
}

// Replaces an existing file's content. A short write counts as a failure.
void WriteFileBytesW(const std::string& path, const std::string& bytes) {
  UniqueHandle file(CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) FailW32("creating file " + path);
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    FailW32("writing file " + path);
  }
}

// An empty file gives an empty string; a missing file, a folder or one that cannot be opened gives
// nothing.
std::optional<std::string> ReadFileBytesW(const std::string& path) {
  if (!FileExistsW(path)) return std::nullopt;
  UniqueHandle file(CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

bool FileExistsW(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CopyFileToW(const std::string& from, const std::string& to) {
  if (!CopyFileW(Utf16(from).c_str(), Utf16(to).c_str(), FALSE)) FailW32("copying " + from + " to " + to);
}

// Clears whatever an earlier run left under the same name, so two live objects must not share a
// name.
WideScratchDir::WideScratchDir(const std::string& name) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  // When the buffer is too small, GetTempPathW returns the size needed, hence the upper check.
  if (n == 0 || n > MAX_PATH) FailW32("GetTempPathW");
  std::wstring path(temp, n);
  if (path.back() == L'\\') path.pop_back();
  path += L"\\" + Utf16(name);
  RemoveTreeW(path);
  if (!CreateDirectoryW(path.c_str(), nullptr)) FailW32("creating folder " + Utf8(path));
  path_ = Utf8(path);
}

WideScratchDir::~WideScratchDir() { RemoveTreeW(Utf16(path_)); }

std::unique_ptr<App> StartW(const std::string& exe, const std::string& args) {
  return std::make_unique<App>(Utf16(exe), Utf16(args));
}

std::vector<std::string> ReadInProgramW(const App& app, const std::string& helper_name) {
  // The helper writes what it reads into a file beside itself (<name>.txt,
  // UTF-16): a copy of it in a scratch folder keeps each reading apart.
  wchar_t own[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, own, MAX_PATH);
  // A path that was cut short returns the full buffer size, so reaching MAX_PATH is a failure too.
  if (n == 0 || n >= MAX_PATH) FailW32("GetModuleFileNameW");
  std::wstring helper(own, n);
  // Keeps the last backslash: "C:\t\e.exe" has it at index 4 and is cut to the five characters
  // "C:\t\".
  helper.resize(helper.find_last_of(L'\\') + 1);
  helper += Utf16(helper_name) + L".dll";
  const ScratchDir scratch;
  const std::string copy = FromCp932(scratch.File(helper_name + ".dll"));
  CopyFileToW(Utf8(helper), copy);
  const std::wstring copy_w = Utf16(copy);

  UniqueHandle process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                 PROCESS_VM_READ | PROCESS_VM_WRITE,
                             FALSE, app.Pid()));
  if (!process.get()) FailW32("opening process " + std::to_string(app.Pid()));
  const std::size_t size = (copy_w.size() + 1) * sizeof(wchar_t);
  RemoteBuffer remote(process.get(), size);
  if (!WriteProcessMemory(process.get(), remote.get(), copy_w.c_str(), size, nullptr)) FailW32("WriteProcessMemory");
  // kernel32 lies at the same address in every process.
  auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
  // LoadLibraryW takes one pointer, so it can serve as the thread's routine with the remote path
  // as its argument. The wait below must end before `remote` goes out of scope, since the path is
  // read from there.
  UniqueHandle thread(CreateRemoteThread(process.get(), nullptr, 0, load, remote.get(), 0, nullptr));
  if (!thread.get()) FailW32("CreateRemoteThread");
  if (WaitForSingleObject(thread.get(), kTimeoutMs) != WAIT_OBJECT_0) {
    throw DriverError(helper_name + " did not finish in the program");
  }
  // The thread's LoadLibraryW answers nothing either way: a helper refuses to
  // stay loaded once it has written its file, or unloads itself after writing
  // it from a thread of its own (the file then appears a little later, whole).
  const std::string written = Utf8(copy_w.substr(0, copy_w.size() - 3) + L"txt");
  try {
    WaitUntil([&] { return FileExistsW(written); }, helper_name + "'s file");
  } catch (const DriverError&) {
    throw DriverError(helper_name + " wrote nothing");
  }
  const std::optional<std::string> bytes = ReadFileBytesW(written);
  if (!bytes) throw DriverError(helper_name + " wrote nothing");
  // The scratch folder goes once the helper has left the program.
  WaitUntil([&] { return DeleteFileW(copy_w.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; },
            helper_name + " to leave the program");
  // An odd last byte is dropped: 7 bytes give 3 units, and 6 bytes are copied.
  std::wstring all(bytes->size() / sizeof(wchar_t), L'\0');
  std::copy(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(all.size() * sizeof(wchar_t)),
            reinterpret_cast<char*>(all.data()));
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only text ended by a line feed counts as a line, and empty lines are kept: "a\n\nb\nc" gives
  // "a", "" and "b".
  for (std::size_t end; (end = all.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    lines.push_back(Utf8(all.substr(start, end - start)));
  }
  return lines;
}

std::vector<std::string> MenuTextsW(const App& app) { return ReadInProgramW(app, "menu_reader"); }

}  // namespace kestrove::e2e
