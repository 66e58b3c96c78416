#include "stores/lettered_store.h"

#include "core/errors.h"
#include "core/names.h"
#include "stores/entry_batcher.h"
#include "stores/lettered_codec.h"

namespace kestrove {

bool LetteredStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  auto registry = registry_.Create();
  stamp = {std::nullopt};
  if (!registry->OpenKey(key_path_, false)) return false;
  // Taken first, so that a change made while the values are read shows.
  stamp = {registry->LastWriteTime()};
  sink.Clear();
  suffixes_.ForgetAll();
  EntryBatcher batcher(sink);
  try {
    const std::wstring mru_list = registry->ReadString(name::kMruListValue);
    DecodeLettered(
        mru_list, [&](const std::wstring& name) { return registry->ReadString(name); },
        [&](std::wstring stored) {
          batcher.Take(suffix_ == Suffix::Run ? suffixes_.Read(std::move(stored)) : std::move(stored));
        });
  } catch (...) {
    batcher.Flush();
    throw;
  }
  registry->CloseKey();
  batcher.Flush();
  return true;
}

HistoryStamp LetteredStore::Stamp() {
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return {std::nullopt};
  return {registry->LastWriteTime()};
}

HistoryStamp LetteredStore::Save(const std::vector<std::wstring>& entries) {
  std::vector<std::wstring> stored;
  stored.reserve(entries.size());
  for (const std::wstring& entry : entries) stored.push_back(suffix_ == Suffix::Run ? suffixes_.Stored(entry) : entry);

  auto registry = registry_.Create();
  registry->OpenKey(key_path_, true);
  // What the key holds now only decides how to keep it readable on the way:
  // a value that cannot be read as text holds no entry to keep.
  auto text_of = [&](const std::wstring& name) -> std::optional<std::wstring> {
    try {
      return registry->ReadString(name);
    } catch (const RegistryError&) {
      return std::nullopt;
    }
  };
  const WritePlan plan = PlanLetteredWrite(
      stored, text_of(name::kMruListValue),
      [&](const std::wstring& name) { return text_of(name).value_or(L""); }, registry->ValueNames());
  ApplyWritePlan(*registry, plan);
  return {registry->LastWriteTime()};
}

std::optional<std::size_t> LetteredStore::MaxEntries() const { return kLetteredMaxEntries; }

}  // namespace kestrove
