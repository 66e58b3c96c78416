#include "stores/entry_name.h"

#include <cstdint>

#include "core/names.h"
#include "stores/numbered_values.h"

namespace kestrove {
namespace {

constexpr NumberedNaming kListEntryNaming{name::kEntryPrefix, 1};

}  // namespace

std::wstring EntryName(std::size_t position) { return kListEntryNaming.Name(position - 1); }

std::optional<std::size_t> EntryNumber(std::wstring_view name) {
  const auto position = kListEntryNaming.Position(name);
  if (!position) return std::nullopt;
  return *position == SIZE_MAX ? SIZE_MAX : *position + 1;
}

bool IsNumberedName(std::wstring_view name) {
  const std::wstring_view prefix = name::kEntryPrefix;
  if (name.size() <= prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAscii(name[i]) != FoldAscii(prefix[i])) return false;
  }
  return name.find_first_not_of(L"0123456789", prefix.size()) == std::wstring_view::npos;
}

}  // namespace kestrove
