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
                            const ValueLookup& read, const std::vector<std::wstring>& value_names,
                            std::wstring_view kept) {
  if (entries.size() > kLetteredMaxEntries) throw std::length_error("more entries than letters");
  WritePlan plan;
  // The letters MRUList names now, in its order, and what each holds (a
  // kept letter was not read, and holds nothing to take).
  std::wstring listed;
  std::map<wchar_t, std::wstring> held;
  if (mru_list) {
    listed = ListedLetters(*mru_list);
    for (const wchar_t letter : listed) {
      if (kept.find(letter) == std::wstring_view::npos) held[letter] = read(LetterName(letter));
    }
  } else {
    plan.writes.push_back({name::kMruListValue, L""});
  }
  auto is_kept = [&](wchar_t letter) { return kept.find(letter) != std::wstring_view::npos; };
  auto is_listed = [&](wchar_t letter) { return listed.find(letter) != std::wstring::npos; };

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
  // entries the list drops, least recent first; kept letters only when no
  // other is left.
  std::wstring spare;
  for (wchar_t letter = L'a'; letter <= L'z'; ++letter) {
    if (!is_listed(letter) && !is_kept(letter)) spare.push_back(letter);
  }
  for (auto letter = listed.rbegin(); letter != listed.rend(); ++letter) {
    if (!taken.contains(*letter) && !is_kept(*letter)) spare.push_back(*letter);
  }
  for (auto letter = kept.rbegin(); letter != kept.rend(); ++letter) {
    if (!taken.contains(*letter)) spare.push_back(*letter);
  }
  std::size_t next_spare = 0;
  std::vector<std::size_t> over_listed;  // entries written over a letter MRUList names
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (letters[i]) continue;
    letters[i] = spare[next_spare++];
    taken.insert(letters[i]);
    if (is_listed(letters[i])) {
      over_listed.push_back(i);
    } else {
      plan.writes.push_back({LetterName(letters[i]), entries[i]});
    }
  }
  // One letter at a time out of MRUList before it is overwritten, and back
  // in with its new entry in the next list.
  std::wstring interim = listed;
  for (const std::size_t i : over_listed) {
    interim.erase(interim.find(letters[i]), 1);
    plan.writes.push_back({name::kMruListValue, interim});
    plan.writes.push_back({LetterName(letters[i]), entries[i]});
    interim.push_back(letters[i]);
  }
  // The kept letters MRUList named stay named, after the list's.
  std::wstring final_list = letters;
  for (const wchar_t letter : listed) {
    if (is_kept(letter) && !taken.contains(letter)) final_list.push_back(letter);
  }
  plan.writes.push_back({name::kMruListValue, final_list});

  // Under the name the key spells it with.
  for (const std::wstring& value : value_names) {
    const auto letter = LetterOf(value);
    if (letter && final_list.find(*letter) == std::wstring::npos && (!is_kept(*letter) || taken.contains(*letter))) {
      plan.deletes.push_back(value);
    }
  }
  return plan;
}

}  // namespace kestrove
