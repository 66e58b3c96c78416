// The MRU-numbered history format: REG_SZ values MRU0, MRU1, ..., MRU0 the
// most recent, read up to the first that is missing or empty. Remote Desktop
// Connection keeps the computers typed into it so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/names.h"
#include "stores/numbered_values.h"
#include "stores/value_plan.h"

namespace kestrove {

inline constexpr NumberedNaming kMruNaming{name::kMruPrefix, 0};

// True for "MRU" in any letter case (the registry compares names so)
// followed by one or more ASCII digits: "MRU3", "mru3" (the same value), and
// also "MRU01", a value of its own that kMruNaming never writes.
bool IsMruNumberName(std::wstring_view name);

// `take` of MRU0, MRU1, ... as `read` gives them, up to the first that reads
// as empty. An error of `read` stops the reading; the entries before it have
// been taken.
void DecodeMruNumbered(const ValueLookup& read, const EntryTaker& take);

// Plans writing `entries` in place of the history of a key whose history
// reads `current` now and whose values are `value_names`: MRU0 ... MRU(N-1)
// in list order, with the copies and clears of PlanNumberedWrite so that a
// write stopped part way leaves every old entry and every one written so far
// readable, then the delete of every other value IsMruNumberName names,
// MRU(N) first: once it is gone the history reads as the list. Every other
// value stays, and so do the values from MRU<kept_from> on, which a reading
// did not reach (PlanNumberedWrite).
WritePlan PlanMruNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& current,
                               const std::vector<std::wstring>& value_names, std::size_t kept_from = SIZE_MAX);

}  // namespace kestrove
