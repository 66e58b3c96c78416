#include "adapters/file_replacement.h"

#include <windows.h>

#include "core/path.h"

namespace kestrove::win {
namespace {

std::optional<std::wstring> FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return full;
}

}  // namespace

std::optional<std::wstring> CopyBeside(const std::wstring& path) {
  const std::optional<std::wstring> full = FullPath(path);
  if (!full) return std::nullopt;
  const std::wstring folder = ExtractFilePath(*full);
  wchar_t name[MAX_PATH] = {};
  // The name's number is taken from the clock and counted up until a file of
  // that name can be created; the file is created empty.
  if (folder.empty() || GetTempFileNameW(folder.c_str(), L"kst", 0, name) == 0) return std::nullopt;
  const std::wstring copy = name;
  if (GetFileAttributesW(full->c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) {
    return copy;
  }
  if (CopyFileW(full->c_str(), copy.c_str(), FALSE) && SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL)) {
    return copy;
  }
  RemoveFile(copy);
  return std::nullopt;
}

// The profile functions rewrite the copy as a plain file: it takes the file's
// attributes (hidden, read-only, ...) only now, just before the rename.
bool ReplaceWith(const std::wstring& path, const std::wstring& copy) {
  const std::optional<std::wstring> target = FullPath(path), replacement = FullPath(copy);
  if (!target || !replacement) return false;
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !SetFileAttributesW(replacement->c_str(), attributes)) return false;
  return MoveFileExW(replacement->c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void RemoveFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

}  // namespace kestrove::win
