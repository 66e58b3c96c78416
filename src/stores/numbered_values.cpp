#include "stores/numbered_values.h"

#include <cstdint>

#include "core/ascii.h"
#include "core/errors.h"

namespace kestrove {

std::wstring NumberedNaming::Name(std::size_t position) const {
  return std::wstring(prefix) + std::to_wstring(first + position);
}

std::optional<std::size_t> NumberedNaming::Position(std::wstring_view name) const {
  if (name.size() <= prefix.size() || !EqualsIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  const std::wstring_view digits = name.substr(prefix.size());
  if (digits.size() > 1 && digits.front() == L'0') return std::nullopt;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
  }
  // The sum is checked as it grows: a 32-bit count overflows at ten digits.
  std::size_t number = 0;
  for (const wchar_t c : digits) {
    const auto digit = static_cast<std::size_t>(c - L'0');
    if (number > (SIZE_MAX - digit) / 10) return SIZE_MAX;
    number = number * 10 + digit;
  }
  if (number < first) return std::nullopt;
  return number - first;
}

std::vector<std::wstring> ReadNumberedRun(Registry& key, const NumberedNaming& naming) {
  std::vector<std::wstring> run;
  try {
    for (;;) {
      std::wstring text = key.ReadString(naming.Name(run.size()));
      if (text.empty()) break;
      run.push_back(std::move(text));
    }
  } catch (const RegistryError&) {
    // A value that cannot be read holds no entry to keep.
  }
  return run;
}

void DeleteNumberedFrom(Registry& key, const NumberedNaming& naming, std::size_t count) {
  for (const std::wstring& value : key.ValueNames()) {
    const auto position = naming.Position(value);
    if (position && *position >= count) key.DeleteValue(value);
  }
}

}  // namespace kestrove
