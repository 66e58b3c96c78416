#include "stores/typed_url_times.h"

#include <cstdint>
#include <optional>

#include "core/errors.h"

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

// A time that cannot be read is no time: the entry gets the time of the write.
std::optional<std::uint64_t> ReadTime(Registry& key, const std::wstring& name) {
  try {
    return Filetime(key.ReadBinary(name));
  } catch (const RegistryError&) {
    return std::nullopt;
  }
}

}  // namespace

TypedUrlTimeReader::TypedUrlTimeReader(RegistryFactory& registry, const std::wstring& key_path)
    : registry_(registry.Create()), open_(registry_->OpenKey(key_path, false)) {}

void TypedUrlTimeReader::Read(const std::vector<std::wstring>& batch, TypedUrlTimes& times) {
  if (!open_) return;
  for (const std::wstring& entry : batch) {
    const std::size_t position = read_++;
    if (times.contains(entry) || without_time_.contains(entry)) continue;
    if (const auto time = ReadTime(*registry_, kUrlNaming.Name(position))) {
      times.emplace(entry, *time);
    } else {
      without_time_.insert(entry);
    }
  }
}

bool TypedUrlTimeStore::Begin(const TypedUrlTimes& times, std::uint64_t now) {
  key_ = registry_.Create();
  bool opened = false;
  try {
    opened = key_->OpenKey(key_path_, false);
  } catch (const RegistryError&) {
    // The times could not follow the history: nothing is written.
    key_.reset();
    throw RegistryError(FormatText(text::kErrorCannotSetValue, KeyName(key_path_)));
  }
  if (!opened) {
    key_.reset();
    return false;
  }
  times_ = &times;
  now_ = now;
  return true;
}

void TypedUrlTimeStore::Unset(std::size_t position) { key_->DeleteValue(kUrlNaming.Name(position)); }

void TypedUrlTimeStore::Set(std::size_t position, const std::wstring& entry) {
  const auto found = times_->find(entry);
  try {
    key_->WriteBinary(kUrlNaming.Name(position), FiletimeBytes(found != times_->end() ? found->second : now_));
  } catch (const RegistryError&) {
    // The entry is left without a time, which the browser takes as none typed.
  }
}

void TypedUrlTimeStore::Copy(std::size_t from, std::size_t to) {
  const auto time = ReadTime(*key_, kUrlNaming.Name(from));
  if (!time) return;
  try {
    key_->WriteBinary(kUrlNaming.Name(to), FiletimeBytes(*time));
  } catch (const RegistryError&) {
    // Left without a time, as Set leaves one.
  }
}

void TypedUrlTimeStore::DeleteFrom(std::size_t count) { DeleteNumberedFrom(*key_, kUrlNaming, count); }

bool TypedUrlTimeStore::Write(const std::vector<std::wstring>& entries, const TypedUrlTimes& times,
                              std::uint64_t now) {
  if (!Begin(times, now)) return false;
  for (std::size_t i = 0; i < entries.size(); ++i) Set(i, entries[i]);
  DeleteFrom(entries.size());
  key_.reset();
  return true;
}

}  // namespace kestrove
