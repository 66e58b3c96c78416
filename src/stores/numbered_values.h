// Registry values named by a prefix and a number in decimal, one per position
// of a list: "url1", "url2", ... (numbered from 1) or "MRU0", "MRU1", ...
// (numbered from 0). Registry names compare without regard to ASCII letter
// case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/registry.h"

namespace kestrove {

struct NumberedNaming {
  std::wstring_view prefix;
  std::size_t first;  // the number of position 0

  // The name of the value at `position` (0-based).
  std::wstring Name(std::size_t position) const;
  // The position a name of this naming stands for: the prefix in any letter
  // case, then the number in decimal without leading zeros (a lone "0" is
  // zero). Nothing for any other name. A number too long to count stands
  // beyond every list.
  std::optional<std::size_t> Position(std::wstring_view name) const;
};

// The texts of the open key's values of `naming` from position 0 up to the
// first that is missing, empty or cannot be read as text: the history as a
// write finds it.
std::vector<std::wstring> ReadNumberedRun(Registry& key, const NumberedNaming& naming);

// Deletes the open key's values of `naming` whose position is `count` or
// beyond; other values stay.
void DeleteNumberedFrom(Registry& key, const NumberedNaming& naming, std::size_t count);

}  // namespace kestrove
