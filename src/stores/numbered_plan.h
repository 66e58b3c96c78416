// Replacing a numbered history (values named by position, read up to the
// first that is missing or empty) one change at a time, so that wherever the
// writing stops every entry of the old history and every entry written so far
// can still be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stores/numbered_values.h"

namespace kestrove {

struct NumberedWrite {
  std::size_t position;
  std::wstring text;
  // For the copy of an old entry: the position it is copied from, which
  // still holds it.
  std::optional<std::size_t> copy_of;
  bool operator==(const NumberedWrite&) const = default;
};

struct NumberedPlan {
  // Values past the history's end that the writes would join to it: deleted
  // before the first write. Named as the key spells them.
  std::vector<std::wstring> clears;
  // In order. Before an old entry is overwritten while no other position
  // holds its text, a copy of it is appended after the last value, which
  // the reading reaches as long as no position before it is empty.
  std::vector<NumberedWrite> writes;
};

// Plans writing `entries` at positions 0 ... N-1 over a key whose history
// reads `current` now and whose values are `value_names`. After the writes
// the value at position N, when there is one, is to be deleted first: from
// then on the history reads as the list, and the values from N on can go in
// any order. Positions from `kept_from` on hold values a reading did not
// reach: no copy goes there and none of them is cleared (the list's own
// entries still take their positions).
NumberedPlan PlanNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& current,
                               const std::vector<std::wstring>& value_names, const NumberedNaming& naming,
                               std::size_t kept_from = SIZE_MAX);

}  // namespace kestrove
