// Double-byte text in the ANSI code page (Japanese: code page 932). A lead byte
// starts a two-byte character whose second byte may have any value >= 0x40,
// the backslash 0x5C included.
#pragma once

#include <cstddef>
#include <string>

namespace kestrove {

// True when the byte starts a two-byte character in the ANSI code page. On
// Windows this asks the system; elsewhere it applies code page 932's ranges.
bool IsLeadByte(unsigned char byte);

// Offset of the first byte of the string's last character (0 for an empty one).
std::size_t LastCharStart(const std::string& text);

// The path up to and including its last "\" or ":" that is a character of its
// own (not the second byte of a double-byte character); empty when it has none.
std::string ExtractFilePath(const std::string& path);

}  // namespace kestrove
