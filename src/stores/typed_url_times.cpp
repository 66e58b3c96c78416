#include "stores/typed_url_times.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "stores/typed_url_store.h"

namespace kestrove {
namespace {

constexpr std::size_t kFiletimeSize = 8;

std::vector<std::uint8_t> FiletimeBytes(std::uint64_t time) {
  std::vector<std::uint8_t> bytes(kFiletimeSize);
  for (std::size_t i = 0; i < kFiletimeSize; ++i) bytes[i] = static_cast<std::uint8_t>(time >> (8 * i));
  return bytes;
}

std::optional<std::uint64_t> Filetime(const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes || bytes->size() != kFiletimeSize) return std::nullopt;
  std::uint64_t time = 0;
  for (std::size_t i = 0; i < kFiletimeSize; ++i) time |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
  return time;
}

// N of a value named "url<N>" ("url" in any letter case, N in decimal without
// leading zeros); nothing for any other name. A number too long to count is
// beyond every list.
std::optional<std::size_t> EntryNumber(std::wstring_view name) {
  const std::wstring_view prefix = name::kEntryPrefix;
  if (name.size() <= prefix.size()) return std::nullopt;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const wchar_t c = name[i];
    const wchar_t folded = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    if (folded != prefix[i]) return std::nullopt;
  }
  const std::wstring_view digits = name.substr(prefix.size());
  if (digits.front() == L'0') return std::nullopt;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
  }
  if (digits.size() > 18) return SIZE_MAX;
  std::size_t number = 0;
  for (const wchar_t c : digits) number = number * 10 + static_cast<std::size_t>(c - L'0');
  return number;
}

}  // namespace

bool TypedUrlTimeStore::Exists() { return registry_.Create()->OpenKey(key_path_, false); }

TypedUrlTimes TypedUrlTimeStore::Read(const std::vector<std::wstring>& entries) {
  TypedUrlTimes times;
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return times;
  std::unordered_set<std::wstring_view> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!seen.insert(entries[i]).second) continue;
    if (const auto time = Filetime(registry->ReadBinary(EntryName(i + 1)))) times.emplace(entries[i], *time);
  }
  registry->CloseKey();
  return times;
}

bool TypedUrlTimeStore::Write(const std::vector<std::wstring>& entries, const TypedUrlTimes& times,
                              std::uint64_t now) {
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto found = times.find(entries[i]);
    registry->WriteBinary(EntryName(i + 1), FiletimeBytes(found != times.end() ? found->second : now));
  }
  for (const std::wstring& value : registry->ValueNames()) {
    const auto number = EntryNumber(value);
    if (number && *number > entries.size()) registry->DeleteValue(value);
  }
  registry->CloseKey();
  return true;
}

}  // namespace kestrove
