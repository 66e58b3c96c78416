/*
 * Scans double-byte text forward from its start, because a byte's role depends on the bytes before
 * it.
 */
#include "core/mbcs.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrove {

bool IsLeadByte(unsigned char byte) {
#ifdef _WIN32
  return IsDBCSLeadByte(byte) != FALSE;
#else
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
#endif
}

std::size_t LastCharStart(const std::string& text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size();) {
    last = i;
    // A lead byte at the very end has no partner and counts as one character.
    const bool pair = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    i += pair ? 2 : 1;
  }
  return last;
}

std::string ExtractFilePath(const std::string& path) {
  std::size_t cut = 0;  // length to keep
  for (std::size_t i = 0; i < path.size();) {
    const auto byte = static_cast<unsigned char>(path[i]);
    // The bytes 83 5C are one character in code page 932: skipping both keeps 5C from passing for
    // a backslash.
    if (IsLeadByte(byte) && i + 1 < path.size()) {
      i += 2;
      continue;
    }
    if (byte == '\\' || byte == ':') cut = i + 1;
    ++i;
  }
  return path.substr(0, cut);
}

}  // namespace kestrove
