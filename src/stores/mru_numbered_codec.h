// The MRU-numbered history format: REG_SZ values MRU0, MRU1, ..., MRU0 the
// most recent, read up to the first that is missing or empty. Remote Desktop
// Connection keeps the computers typed into it so.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/value_plan.h"

namespace kestrove {

// "MRU" followed by the 0-based position in decimal.
std::wstring MruName(std::size_t position);

// For a name "MRU" followed by one or more ASCII digits, "MRU" in any letter
// case (the registry compares names so): the position it is the value of,
// or SIZE_MAX when MruName never writes it (a leading zero, as in "MRU01",
// or a number too long to count). Nothing for any other name.
std::optional<std::size_t> MruNumber(std::wstring_view name);

// `take` of MRU0, MRU1, ... as `read` gives them, up to the first that reads
// as empty. An error of `read` stops the reading; the entries before it have
// been taken.
void DecodeMruNumbered(const ValueLookup& read, const EntryTaker& take);

// Plans writing `entries` in place of the history of a key whose values are
// `value_names`: MRU0 ... MRU(N-1) in list order, then the delete of every
// other value named "MRU" and digits (MruNumber). Every other value stays.
// Nothing is deleted before every entry is written; a write stopped at MRUk
// leaves the new entries before it and the old values from it on.
WritePlan PlanMruNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& value_names);

}  // namespace kestrove
