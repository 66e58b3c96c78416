// The lettered history format: one REG_SZ value per entry, named by one
// lower-case letter a ... z, and the REG_SZ value "MRUList" whose letters name
// the entries in order, most recent first. The Run box and Map Network Drive
// keep their typed histories so.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/value_plan.h"

namespace kestrove {

inline constexpr std::size_t kLetteredMaxEntries = 26;

// The letters of an MRUList text in order, each once, at its first place
// (a letter named again names the same value); every character other than
// a ... z is skipped.
std::wstring ListedLetters(std::wstring_view mru_list);

// For a value name of one letter a ... z in either case (the registry
// compares names so): that letter, lower case. Nothing for any other name.
std::optional<wchar_t> LetterOf(std::wstring_view name);

// Reads the history an MRUList text names: `read` of each listed letter in
// turn, and `take` of each text that is not empty. An error of `read` stops
// the reading; the entries before it have been taken.
void DecodeLettered(std::wstring_view mru_list, const ValueLookup& read, const EntryTaker& take);

// Plans writing `entries` (as stored, at most kLetteredMaxEntries; more is
// std::length_error) in place of the lettered history of a key whose
// MRUList reads `mru_list` (nothing when it cannot be read as text), whose
// values are `value_names`, and whose values `read` gives ("" for one that
// cannot be read as text). The end state: each entry in a letter of its own,
// MRUList naming those letters in list order, no other letter value; every
// other value stays. An entry the history holds keeps its letter, so a
// reorder or a delete rewrites MRUList alone; a new entry takes a letter
// MRUList does not name, or, when none is left, the letter of an old entry
// the list drops.
//
// The order keeps one rule at every step where the writing can stop:
// MRUList names only letters that hold what they held when MRUList was
// written. New entries go first into letters MRUList does not name, so while
// the old history and the new list fit into the 26 letters together a
// stopped write leaves the old history whole until the final MRUList is
// written, and the new one whole from then on. Otherwise each letter taken
// from a dropped entry is first left out of an interim MRUList, one letter at
// a time, and named again by the next one once it holds its new entry: every
// interim list names all but one of the entries it could. An MRUList that
// cannot be read may name any letter: it is first replaced by an empty one.
// Deletes come after the final MRUList, and only remove letters it does not
// name.
//
// `kept`: letters whose values a reading did not reach (it stopped on a
// value it could not read). They are not read, taken for a new entry only
// when no other letter is left, and never deleted; those MRUList names stay
// named in the final MRUList after the list's letters.
WritePlan PlanLetteredWrite(const std::vector<std::wstring>& entries, const std::optional<std::wstring>& mru_list,
                            const ValueLookup& read, const std::vector<std::wstring>& value_names,
                            std::wstring_view kept = {});

}  // namespace kestrove
