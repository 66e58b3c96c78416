#include "stores/backslash_one_suffix.h"

#include <string_view>

namespace kestrove {
namespace {

constexpr std::wstring_view kSuffix = L"\\1";

}  // namespace

std::wstring BackslashOneSuffixes::Read(std::wstring stored) {
  const bool had = stored.ends_with(kSuffix);
  if (had) stored.resize(stored.size() - kSuffix.size());
  had_suffix_.emplace(stored, had);
  return stored;
}

std::wstring BackslashOneSuffixes::Stored(const std::wstring& entry) const {
  const auto found = had_suffix_.find(entry);
  const bool suffix = found == had_suffix_.end() || found->second;
  return suffix ? entry + std::wstring(kSuffix) : entry;
}

}  // namespace kestrove
