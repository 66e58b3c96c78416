#include "stores/lettered_codec.h"

#include <map>
#include <set>
#include <stdexcept>

#include "core/names.h"

namespace kestrove {
namespace {

std::wstring LetterName(wchar_t letter) { return std::wstring(1, letter); }

}  // namespace

std::wstring ListedLetters(std::wstring_view mru_list) {
  std::wstring letters;
  for (const wchar_t c : mru_list) {
    if (c >= L'a' && c <= L'z' && letters.find(c) == std::wstring::npos) letters.push_back(c);
  }
  return letters;
}

std::optional<wchar_t> LetterOf(std::wstring_view name) {
  if (name.size() != 1) return std::nullopt;
  const wchar_t c = name.front();
  if (c >= L'a' && c <= L'z') return c;
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
  return std::nullopt;
}

void DecodeLettered(std::wstring_view mru_list, const ValueLookup& read, const EntryTaker& take) {
  for (const wchar_t letter : ListedLetters(mru_list)) {
    std::wstring text = read(LetterName(letter));
    if (!text.empty()) take(std::move(text));
  }
}

WritePlan PlanLetteredWrite(const std::vector<std::wstring>& entries, const std::optional<std::wstring>& mru_list,
                            const ValueLookup& read, const std::vector<std::wstring>& value_names) {
  if (entries.size() > kLetteredMaxEntries) throw std::length_error("more entries than letters");
  WritePlan plan;
  // The letters MRUList names now, in its order, and what each holds.
  std::wstring listed;
  std::map<wchar_t, std::wstring> held;
  if (mru_list) {
    listed = ListedLetters(*mru_list);
    for (const wchar_t letter : listed) held[letter] = read(LetterName(letter));
  } else {
    plan.writes.push_back({name::kMruListValue, L""});
  }

  // An entry the history holds keeps its letter.
  std::wstring letters(entries.size(), L'\0');
  std::set<wchar_t> taken;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (const wchar_t letter : listed) {
      if (!taken.contains(letter) && !held[letter].empty() && held[letter] == entries[i]) {
        letters[i] = letter;
        taken.insert(letter);
        break;
      }
    }
  }
  // New entries: letters MRUList does not name, then those of the old
  // entries the list drops, least recent first.
  std::wstring unnamed, dropped;
  for (wchar_t letter = L'a'; letter <= L'z'; ++letter) {
    if (listed.find(letter) == std::wstring::npos) unnamed.push_back(letter);
  }
  for (auto letter = listed.rbegin(); letter != listed.rend(); ++letter) {
    if (!taken.contains(*letter)) dropped.push_back(*letter);
  }
  const std::wstring spare = unnamed + dropped;
  std::size_t next_spare = 0;
  std::vector<std::size_t> over_dropped;  // entries written over a dropped entry's letter
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (letters[i]) continue;
    letters[i] = spare[next_spare++];
    if (next_spare <= unnamed.size()) {
      plan.writes.push_back({LetterName(letters[i]), entries[i]});
    } else {
      over_dropped.push_back(i);
    }
  }
  // One letter at a time out of MRUList before it is overwritten, and back
  // in with its new entry in the next list.
  std::wstring interim = listed;
  for (const std::size_t i : over_dropped) {
    interim.erase(interim.find(letters[i]), 1);
    plan.writes.push_back({name::kMruListValue, interim});
    plan.writes.push_back({LetterName(letters[i]), entries[i]});
    interim.push_back(letters[i]);
  }
  plan.writes.push_back({name::kMruListValue, letters});

  // Under the name the key spells it with.
  for (const std::wstring& value : value_names) {
    const auto letter = LetterOf(value);
    if (letter && letters.find(*letter) == std::wstring::npos) plan.deletes.push_back(value);
  }
  return plan;
}

}  // namespace kestrove
