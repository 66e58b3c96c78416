/*
 * Creates, fills, copies and removes files and folders, converting UTF-8 paths to UTF-16 for the
 * system calls. ScratchDir is built on the free functions: it clears its path with RemoveTree,
 * makes it with CreateFolder, and clears it again when destroyed. Errors in removing a tree are
 * ignored, and ReadFileBytes answers nothing for a file it cannot open, while the other operations
 * report failures through FailWin32.
 */
#include "files.h"

#include <windows.h>

#include <atomic>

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
  // Sharing for writing lets the file be opened while a writer still has it open.
  UniqueHandle file(CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

}  // namespace kestrove::driver
