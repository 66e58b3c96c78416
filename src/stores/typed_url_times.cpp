/*
 * Matches times to history entries by position in the registry but by text in memory, so a time
 * stays with its address when entries move. The reader numbers entries across calls, so batches
 * must arrive in order with none left out. The store numbers them afresh from url1 when writing.
 */
#include "stores/typed_url_times.h"

#include <cstdint>
#include <optional>

#include "stores/entry_name.h"

namespace kestrove {
namespace {

constexpr std::size_t kFiletimeSize = 8;

std::vector<std::uint8_t> FiletimeBytes(std::uint64_t time) {
  std::vector<std::uint8_t> bytes(kFiletimeSize);
  // Lowest byte first: 0x0102 becomes 02 01, then six zeros.
  for (std::size_t i = 0; i < kFiletimeSize; ++i) bytes[i] = static_cast<std::uint8_t>(time >> (8 * i));
  return bytes;
}

std::optional<std::uint64_t> Filetime(const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes || bytes->size() != kFiletimeSize) return std::nullopt;
  std::uint64_t time = 0;
  // Widened before the shift, which reaches 56 bits.
  for (std::size_t i = 0; i < kFiletimeSize; ++i) time |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
  return time;
}

}  // namespace

TypedUrlTimeReader::TypedUrlTimeReader(RegistryFactory& registry, const std::wstring& key_path)
    : registry_(registry.Create()), open_(registry_->OpenKey(key_path, false)) {}

void TypedUrlTimeReader::Read(const std::vector<std::wstring>& batch, TypedUrlTimes& times) {
  if (!open_) return;
  for (const std::wstring& entry : batch) {
    // Counted even for a repeat: in a, a, b the last reads url3.
    const std::size_t position = ++read_;
    if (times.contains(entry) || without_time_.contains(entry)) continue;
    if (const auto time = Filetime(registry_->ReadBinary(EntryName(position)))) {
      times.emplace(entry, *time);
    } else {
      // Remembered so that a later repeat does not pick up the time at its own position.
      without_time_.insert(entry);
    }
  }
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
    // With 3 entries url4 goes and url3 stays.
    if (number && *number > entries.size()) registry->DeleteValue(value);
  }
  registry->CloseKey();
  return true;
}

}  // namespace kestrove
