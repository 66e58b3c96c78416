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

}  // namespace kestrove
