// Numbered entries "url1", "url2", ... (in the registry and in list files),
// and the letter case their names are compared in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrove {

// "url" followed by the 1-based position in decimal.
std::wstring EntryName(std::size_t position);

// N of a name "url<N>" ("url" in any letter case, N in decimal without
// leading zeros); nothing for any other name. A number too long to count is
// SIZE_MAX, beyond every list.
std::optional<std::size_t> EntryNumber(std::wstring_view name);

// The character with an ASCII capital letter made small; any other character
// as it is. Registry and profile names compare so.
inline wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

}  // namespace kestrove
