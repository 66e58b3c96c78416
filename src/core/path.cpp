/*
 * Keeps a path's folder part, separator included: "C:\a\b.exe" gives "C:\a\".
 */
#include "core/path.h"

namespace kestrove {

std::wstring ExtractFilePath(std::wstring_view path) {
  const auto last = path.find_last_of(L"\\:");
  if (last == std::wstring_view::npos) return {};
  return std::wstring(path.substr(0, last + 1));
}

}  // namespace kestrove
