#include "adapters/module_path.h"

#include <windows.h>

namespace kestrove::win {

std::wstring ExeName() {
  // GetModuleFileNameW truncates silently (and on old systems without
  // ERROR_INSUFFICIENT_BUFFER) when the buffer is too small: a result that
  // fills the whole buffer may be cut, so grow and ask again.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return {};
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace kestrove::win
