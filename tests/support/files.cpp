#include "files.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <vector>

#include "remote_memory.h"
#include "text.h"
#include "waiting.h"

namespace kestrove::driver {
namespace {

// Works depth first, since RemoveDirectoryW takes only an empty folder. For a missing path the
// search and the removal both fail quietly.
void RemoveTreeW(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Following these entries would recurse into the same folder or climb to its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTreeW(child);
      } else {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    // The open search holds the folder, so it has to end before the folder is removed.
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

std::string TempFolder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  // When the buffer is too small the call answers the size it needs, hence the upper bound.
  if (n == 0 || n > MAX_PATH) FailWin32("GetTempPathW");
  std::wstring path(temp, n);
  if (path.back() == L'\\') path.pop_back();
  return Utf8(path);
}

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, the counter the folders within
  // one: the second in process 4120 ends in "4120-2".
  path_ = TempFolder() + "\\kestrove-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  // Process ids are reused, so an old folder may bear this name, and CreateFolder fails on an
  // existing one.
  RemoveTree(path_);
  CreateFolder(path_);
}

ScratchDir::ScratchDir(const std::string& path) : path_(path) {
  RemoveTree(path_);
  // Each backslash after the drive's root ends a parent folder (UTF-8 has no
  // 0x5C byte inside a character).
  for (std::size_t at = path_.find('\\', 3); at != std::string::npos; at = path_.find('\\', at + 1)) {
    // For "C:\a\b\c" the search starts after the root and finds the backslashes at 4 and 6, giving
    // "C:\a" and "C:\a\b". The last folder is left to CreateFolder.
    const std::string parent = path_.substr(0, at);
    if (CreateDirectoryW(Utf16(parent).c_str(), nullptr)) {
      // Folders that already existed are not recorded, so the destructor leaves them alone.
      created_parents_.push_back(parent);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
      FailWin32("creating folder " + parent);
    }
  }
  CreateFolder(path_);
}

ScratchDir::~ScratchDir() {
  RemoveTree(path_);
  // Fails, as it should, on a parent that still holds something.
  for (auto parent = created_parents_.rbegin(); parent != created_parents_.rend(); ++parent) {
    RemoveDirectoryW(Utf16(*parent).c_str());
  }
}

std::string FreshName(const std::string& stem) {
  static std::atomic<int> counter{0};
  // All stems share one counter: "a" and then "b" give "a-1" and "b-2".
  return stem + "-" + std::to_string(++counter);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // An existing file is emptied. Share mode 0 makes this fail while another handle has the file
  // open for reading or writing.
  UniqueHandle file(
      CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) FailWin32("creating file " + path);
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    FailWin32("writing file " + path);
  }
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  // Sharing everything. Even so, a file open here cannot be replaced by a
  // rename at that moment (the program's save tries its rename again).
  UniqueHandle file(CreateFileW(Utf16(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveFile(const std::string& path) {
  // Only the missing file itself is excused; a missing parent folder gives another error code and
  // is reported.
  if (!DeleteFileW(Utf16(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
    FailWin32("deleting file " + path);
  }
}

void CopyFileTo(const std::string& from, const std::string& to) {
  // FALSE lets the copy replace an existing file.
  if (!CopyFileW(Utf16(from).c_str(), Utf16(to).c_str(), FALSE)) FailWin32("copying " + from + " to " + to);
}

void CreateFolder(const std::string& path) {
  if (!CreateDirectoryW(Utf16(path).c_str(), nullptr)) FailWin32("creating folder " + path);
}

void RemoveFolder(const std::string& path) {
  if (!RemoveDirectoryW(Utf16(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
    FailWin32("removing folder " + path);
  }
}

void RemoveTree(const std::string& path) { RemoveTreeW(Utf16(path)); }

namespace {

// Wine's own exports, present only under Wine: the Unix name of a Windows
// path and the Windows name of a Unix path, each in memory of the process
// heap. Null outside Wine.
using UnixNameFunction = char*(CDECL*)(const wchar_t*);
using DosNameFunction = wchar_t*(CDECL*)(const char*);

template <class Function>
Function WineExport(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

bool LinkExists(const std::wstring& link) { return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Under Wine: starts the Unix program `program` with `arguments` ("" around
// each) and waits until `done` answers true. False outside Wine, or when the
// program cannot be started or `done` stays false.
bool RunUnix(const char* program, const std::vector<std::string>& arguments, const std::function<bool()>& done) {
  const auto dos_name = WineExport<DosNameFunction>("wine_get_dos_file_name");
  wchar_t* const dos_program = dos_name ? dos_name(program) : nullptr;
  if (!dos_program) return false;
  const std::wstring path = dos_program;
  HeapFree(GetProcessHeap(), 0, dos_program);
  std::wstring command = Utf16(program);
  for (const std::string& argument : arguments) command += L" \"" + Utf16(argument) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A Unix process is not one Wine can wait for: its effect is looked for.
  try {
    WaitUntil(done, Utf8(command));
  } catch (const DriverError&) {
    return false;
  }
  return true;
}

// The Unix name of a Windows path under Wine; empty outside Wine.
std::string UnixName(const std::wstring& path) {
  const auto unix_name = WineExport<UnixNameFunction>("wine_get_unix_file_name");
  char* const name = unix_name ? unix_name(path.c_str()) : nullptr;
  if (!name) return {};
  const std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

}  // namespace

bool MakeSymbolicLink(const std::string& link, const std::string& target) {
  const std::wstring wide_link = Utf16(link);
  if (CreateSymbolicLinkW(wide_link.c_str(), Utf16(target).c_str(), 0) && LinkExists(wide_link)) return true;
  const std::string unix_link = UnixName(wide_link);
  if (unix_link.empty()) return false;
  std::string unix_target = target;
  for (char& c : unix_target) c = c == '\\' ? '/' : c;
  return RunUnix("/bin/ln", {"-s", unix_target, unix_link}, [&] { return LinkExists(wide_link); });
}

// Wine's DeleteFileW on a Unix link deletes the file it points to.
bool RemoveSymbolicLink(const std::string& link) {
  const std::wstring wide_link = Utf16(link);
  const std::string unix_link = UnixName(wide_link);
  if (unix_link.empty()) return DeleteFileW(wide_link.c_str()) != FALSE;
  return RunUnix("/bin/rm", {unix_link}, [&] { return !LinkExists(wide_link); });
}

std::string FinalPath(const std::string& path) {
  const HANDLE file = CreateFileW(Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::wstring final(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
  CloseHandle(file);
  final.resize(length < final.size() ? length : 0);
  return Utf8(final);
}

}  // namespace kestrove::driver
