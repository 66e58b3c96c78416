// The keys of a list file's section [URLs]: "url1", "url2", ... A registry
// format names its values itself (numbered_values.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/ascii.h"

namespace kestrove {

// "url" followed by the 1-based position in decimal.
std::wstring EntryName(std::size_t position);

// N of a name "url<N>" ("url" in any letter case, N in decimal without
// leading zeros); nothing for any other name. A number too long to count is
// SIZE_MAX, beyond every list.
std::optional<std::size_t> EntryNumber(std::wstring_view name);

// True for "url" in any letter case followed by one or more decimal digits,
// leading zeros too ("url01"): the names a save clears from the section
// before it writes url1 ... urlN.
bool IsNumberedName(std::wstring_view name);

}  // namespace kestrove
