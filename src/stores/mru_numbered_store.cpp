#include "stores/mru_numbered_store.h"

#include "stores/entry_batcher.h"
#include "stores/mru_numbered_codec.h"

namespace kestrove {

bool MruNumberedStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  auto registry = registry_.Create();
  stamp = {std::nullopt};
  if (!registry->OpenKey(key_path_, false)) return false;
  // Taken first, so that a change made while the values are read shows.
  stamp = {registry->LastWriteTime()};
  sink.Clear();
  EntryBatcher batcher(sink);
  try {
    DecodeMruNumbered([&](const std::wstring& name) { return registry->ReadString(name); },
                      [&](std::wstring entry) { batcher.Take(std::move(entry)); });
  } catch (...) {
    batcher.Flush();
    throw;
  }
  registry->CloseKey();
  batcher.Flush();
  return true;
}

HistoryStamp MruNumberedStore::Stamp() {
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return {std::nullopt};
  return {registry->LastWriteTime()};
}

HistoryStamp MruNumberedStore::Save(const std::vector<std::wstring>& entries) {
  auto registry = registry_.Create();
  registry->OpenKey(key_path_, true);
  ApplyWritePlan(*registry, PlanMruNumberedWrite(entries, registry->ValueNames()));
  return {registry->LastWriteTime()};
}

}  // namespace kestrove
