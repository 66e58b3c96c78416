#include "stores/lettered_codec.h"

#include <algorithm>
#include <stdexcept>

#include "core/names.h"

namespace kestrove {
namespace {

std::wstring LetterName(wchar_t letter) { return std::wstring(1, letter); }

// Plans the copies of the listed entries under the letters before `end`
// into spare letters (from `end` on, listed by no one), most recent first
// while spares last, then the interim MRUList naming the old history where
// it then is. `copies` gets the spare letters written.
void PlanInterim(std::wstring_view listed, wchar_t end, const ValueLookup& read, WritePlan& plan, std::wstring& copies) {
  std::wstring spares;
  for (wchar_t letter = end; letter <= L'z'; ++letter) {
    if (listed.find(letter) == std::wstring_view::npos) spares.push_back(letter);
  }
  std::wstring interim;
  for (const wchar_t letter : listed) {
    if (letter >= end) {
      interim.push_back(letter);
      continue;
    }
    // A letter that reads as no entry has nothing to keep.
    std::wstring text = read(LetterName(letter));
    if (text.empty() || copies.size() == spares.size()) continue;
    const wchar_t spare = spares[copies.size()];
    plan.writes.push_back({LetterName(spare), std::move(text)});
    interim.push_back(spare);
    copies.push_back(spare);
  }
  plan.writes.push_back({name::kMruListValue, interim});
}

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
  // The letters the new history takes: a up to, not including, end.
  const auto end = static_cast<wchar_t>(L'a' + entries.size());
  WritePlan plan;

  // An MRUList that cannot be read may name any letter: the interim list is
  // then empty.
  const std::wstring listed = mru_list ? ListedLetters(*mru_list) : L"";
  const bool overwrites_listed = std::any_of(listed.begin(), listed.end(), [&](wchar_t letter) { return letter < end; });
  std::wstring copies;
  if (!mru_list || overwrites_listed) PlanInterim(listed, end, read, plan, copies);

  std::wstring final_list;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto letter = static_cast<wchar_t>(L'a' + i);
    plan.writes.push_back({LetterName(letter), entries[i]});
    final_list.push_back(letter);
  }
  plan.writes.push_back({name::kMruListValue, final_list});

  // Under the name the key spells it with; a copy may be a new value.
  for (const std::wstring& value : value_names) {
    const auto letter = LetterOf(value);
    if (!letter || *letter < end) continue;
    plan.deletes.push_back(value);
    copies.erase(std::remove(copies.begin(), copies.end(), *letter), copies.end());
  }
  for (const wchar_t copy : copies) plan.deletes.push_back(LetterName(copy));
  return plan;
}

}  // namespace kestrove
