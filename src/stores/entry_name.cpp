#include "stores/entry_name.h"

#include <cstdint>

#include "core/names.h"

namespace kestrove {

std::wstring EntryName(std::size_t position) { return name::kEntryPrefix + std::to_wstring(position); }

std::optional<std::size_t> EntryNumber(std::wstring_view name) {
  const std::wstring_view prefix = name::kEntryPrefix;
  if (name.size() <= prefix.size()) return std::nullopt;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAscii(name[i]) != prefix[i]) return std::nullopt;
  }
  const std::wstring_view digits = name.substr(prefix.size());
  if (digits.front() == L'0') return std::nullopt;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
  }
  // 18 digits always fit a 64-bit count; a 32-bit one overflows long before,
  // so the sum is checked as it grows.
  std::size_t number = 0;
  for (const wchar_t c : digits) {
    const auto digit = static_cast<std::size_t>(c - L'0');
    if (number > (SIZE_MAX - digit) / 10) return SIZE_MAX;
    number = number * 10 + digit;
  }
  return number;
}

}  // namespace kestrove
