#include "stores/numbered_plan.h"

#include <algorithm>
#include <unordered_map>

namespace kestrove {

NumberedPlan PlanNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& current,
                               const std::vector<std::wstring>& value_names, const NumberedNaming& naming,
                               std::size_t kept_from) {
  NumberedPlan plan;
  // What the history reads after each planned write, and how often each
  // text stands in it.
  std::vector<std::wstring> run = current;
  std::unordered_map<std::wstring, std::size_t> held;
  for (const std::wstring& text : run) ++held[text];
  auto append = [&](const std::wstring& text, std::optional<std::size_t> copy_of) {
    plan.writes.push_back({run.size(), text, copy_of});
    run.push_back(text);
    ++held[text];
  };

  // Positions past the old history only lengthen it.
  for (std::size_t i = current.size(); i < entries.size(); ++i) append(entries[i], std::nullopt);
  const std::size_t overwritten = std::min(entries.size(), current.size());
  for (std::size_t i = 0; i < overwritten; ++i) {
    const std::wstring old = run[i];
    if (old != entries[i] && held[old] == 1 && run.size() < kept_from) append(old, i);
    plan.writes.push_back({i, entries[i], std::nullopt});
    --held[old];
    ++held[entries[i]];
    run[i] = entries[i];
  }

  // The history grows into positions current.size() ... run.size() - 1, and
  // the value at run.size() would follow it. The value at current.size()
  // itself is the gap (empty, or unreadable): it is overwritten, never read.
  for (const std::wstring& name : value_names) {
    const auto position = naming.Position(name);
    if (position && *position > current.size() && *position <= run.size() && *position < kept_from) {
      plan.clears.push_back(name);
    }
  }
  return plan;
}

}  // namespace kestrove
