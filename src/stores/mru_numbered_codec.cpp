#include "stores/mru_numbered_codec.h"

#include <algorithm>

#include "core/ascii.h"

namespace kestrove {

bool IsMruNumberName(std::wstring_view name) {
  const std::wstring_view prefix = kMruNaming.prefix;
  if (name.size() <= prefix.size() || !EqualsIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) return false;
  const std::wstring_view digits = name.substr(prefix.size());
  return std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

void DecodeMruNumbered(const ValueLookup& read, const EntryTaker& take) {
  for (std::size_t position = 0;; ++position) {
    std::wstring text = read(kMruNaming.Name(position));
    if (text.empty()) return;
    take(std::move(text));
  }
}

WritePlan PlanMruNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& value_names) {
  WritePlan plan;
  for (std::size_t i = 0; i < entries.size(); ++i) plan.writes.push_back({kMruNaming.Name(i), entries[i]});
  for (const std::wstring& value : value_names) {
    const auto position = kMruNaming.Position(value);
    const bool written = position && *position < entries.size();
    if (!IsMruNumberName(value) || written) continue;
    // The value right after the list goes first: from then on the history
    // reads as the list alone, as the reading stops at the first gap.
    const bool next = position == entries.size();
    plan.deletes.insert(next ? plan.deletes.begin() : plan.deletes.end(), value);
  }
  return plan;
}

}  // namespace kestrove
