#include "adapters/file_replacement.h"

#include <windows.h>

#include <string_view>

#include "win/unique_handle.h"

namespace kestrove::win {
namespace {

// The file opened with `access`; null when it cannot be.
UniqueKernelHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

std::optional<std::wstring> FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return full;
}

// The path the system gives for an open file, "\\?\C:\..." or
// "\\?\UNC\server\share\...", without its prefix; nothing when it gives none.
std::optional<std::wstring> OwnPath(HANDLE file) {
  // Asked with no buffer, the call answers the size it needs, its NUL included.
  const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, VOLUME_NAME_DOS);
  if (size == 0) return std::nullopt;
  std::wstring own(size, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(file, own.data(), size, VOLUME_NAME_DOS);
  if (length == 0 || length >= size) return std::nullopt;
  own.resize(length);
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\", kLocal = L"\\\\?\\";
  if (own.starts_with(kUnc)) return L"\\\\" + own.substr(kUnc.size());
  if (own.starts_with(kLocal)) return own.substr(kLocal.size());
  return own;
}

// The file a save through `path` replaces, as a full path: where `path` is a
// symbolic link, or reached through one, the file the link points to, so the
// rename puts the new file in that file's place and leaves the link. A file
// that cannot be opened (a new one), or whose own path the system cannot give,
// is replaced at the full path.
std::optional<std::wstring> ReplacedFile(const std::wstring& path) {
  const std::optional<std::wstring> full = FullPath(path);
  if (!full) return std::nullopt;
  // Opened for no access at all: only to ask for its own path.
  const UniqueKernelHandle file = Open(*full, 0, OPEN_EXISTING);
  if (!file) return full;
  return OwnPath(file.get()).value_or(*full);
}

}  // namespace

std::optional<std::wstring> CopyBeside(const std::wstring& path) {
  const std::optional<std::wstring> file = ReplacedFile(path);
  if (!file) return std::nullopt;
  const std::wstring copy = *file + kCopySuffix;
  if (copy.size() >= MAX_PATH) return std::nullopt;
  // A copy left by a save cut short may carry the file's attributes (it takes
  // them just before its rename), read-only among them: it is overwritten.
  SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (GetFileAttributesW(file->c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) {
    if (Open(copy, GENERIC_WRITE, CREATE_ALWAYS)) return copy;
    return std::nullopt;
  }
  if (CopyFileW(file->c_str(), copy.c_str(), FALSE) && SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL)) {
    return copy;
  }
  RemoveFile(copy);
  return std::nullopt;
}

std::optional<std::wstring> EmptyCopyBeside(const std::wstring& path) {
  const std::optional<std::wstring> file = ReplacedFile(path);
  if (!file) return std::nullopt;
  const std::wstring copy = *file + kCopySuffix;
  SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!Open(copy, GENERIC_WRITE, CREATE_ALWAYS)) return std::nullopt;
  return copy;
}

// The profile functions rewrite the copy as a plain file: it takes the file's
// attributes (hidden, read-only, ...) only now, just before the rename.
//
// A file that another program has open cannot be replaced, whatever sharing
// it allows. Readers such as a virus scanner, an indexer or a sync client
// hold it only for a moment, so a refused rename is tried again for about
// half a second before the save fails.
bool ReplaceWith(const std::wstring& path, const std::wstring& copy) {
  const std::optional<std::wstring> target = ReplacedFile(path), replacement = FullPath(copy);
  if (!target || !replacement) return false;
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !SetFileAttributesW(replacement->c_str(), attributes)) return false;
  constexpr int kRenameTries = 20;
  constexpr DWORD kRenamePauseMs = 25;
  for (int tries = 1;; ++tries) {
    if (MoveFileExW(replacement->c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || tries == kRenameTries) return false;
    Sleep(kRenamePauseMs);
  }
}

void RemoveFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

}  // namespace kestrove::win
