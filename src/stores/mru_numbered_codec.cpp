#include "stores/mru_numbered_codec.h"

#include <cstdint>

#include "core/names.h"
#include "stores/entry_name.h"

namespace kestrove {

std::wstring MruName(std::size_t position) { return name::kMruPrefix + std::to_wstring(position); }

std::optional<std::size_t> MruNumber(std::wstring_view name) {
  const std::wstring_view prefix = name::kMruPrefix;
  if (name.size() <= prefix.size()) return std::nullopt;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAscii(name[i]) != FoldAscii(prefix[i])) return std::nullopt;
  }
  const std::wstring_view digits = name.substr(prefix.size());
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
  }
  if (digits.size() > 1 && digits.front() == L'0') return SIZE_MAX;
  std::size_t number = 0;
  for (const wchar_t c : digits) {
    const auto digit = static_cast<std::size_t>(c - L'0');
    if (number > (SIZE_MAX - digit) / 10) return SIZE_MAX;
    number = number * 10 + digit;
  }
  return number;
}

void DecodeMruNumbered(const ValueLookup& read, const EntryTaker& take) {
  for (std::size_t position = 0;; ++position) {
    std::wstring text = read(MruName(position));
    if (text.empty()) return;
    take(std::move(text));
  }
}

WritePlan PlanMruNumberedWrite(const std::vector<std::wstring>& entries, const std::vector<std::wstring>& value_names) {
  WritePlan plan;
  for (std::size_t i = 0; i < entries.size(); ++i) plan.writes.push_back({MruName(i), entries[i]});
  for (const std::wstring& value : value_names) {
    const auto number = MruNumber(value);
    if (number && *number >= entries.size()) plan.deletes.push_back(value);
  }
  return plan;
}

}  // namespace kestrove
