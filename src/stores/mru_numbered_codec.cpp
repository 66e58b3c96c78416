#include "stores/mru_numbered_codec.h"

#include <algorithm>
#include <unordered_set>

#include "core/ascii.h"
#include "stores/numbered_plan.h"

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

WritePlan PlanMruNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& current,
                               const std::vector<std::wstring>& value_names, std::size_t kept_from) {
  const NumberedPlan numbered = PlanNumberedWrite(entries, current, value_names, kMruNaming, kept_from);
  WritePlan plan;
  plan.clears = numbered.clears;
  const std::unordered_set<std::wstring> cleared(plan.clears.begin(), plan.clears.end());
  for (const NumberedWrite& write : numbered.writes) plan.writes.push_back({kMruNaming.Name(write.position), write.text});
  std::unordered_set<std::size_t> deleted;  // positions
  for (const std::wstring& value : value_names) {
    const auto position = kMruNaming.Position(value);
    const bool written = position && *position < entries.size();
    const bool unreached = position && *position >= kept_from;
    if (!IsMruNumberName(value) || written || cleared.contains(value) || unreached) continue;
    if (position) deleted.insert(*position);
    // The value right after the list goes first: from then on the history
    // reads as the list alone, as the reading stops at the first gap.
    const bool next = position == entries.size();
    plan.deletes.insert(next ? plan.deletes.begin() : plan.deletes.end(), value);
  }
  // The copies made on the way go too, the one right after the list first.
  for (const NumberedWrite& write : numbered.writes) {
    if (write.position < entries.size() || !deleted.insert(write.position).second) continue;
    const std::wstring name = kMruNaming.Name(write.position);
    const bool next = write.position == entries.size();
    plan.deletes.insert(next ? plan.deletes.begin() : plan.deletes.end(), name);
  }
  return plan;
}

}  // namespace kestrove
