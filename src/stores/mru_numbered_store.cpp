#include "stores/mru_numbered_store.h"

#include "stores/mru_numbered_codec.h"
#include "stores/one_key_history.h"

namespace kestrove {

bool MruNumberedStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  return LoadOneKey(registry_, key_path_, sink, stamp, [](Registry& key, EntryBatcher& batcher) {
    DecodeMruNumbered([&](const std::wstring& name) { return key.ReadString(name); },
                      [&](std::wstring entry) { batcher.Take(std::move(entry)); });
  });
}

HistoryStamp MruNumberedStore::Stamp() { return OneKeyStamp(registry_, key_path_); }

HistoryStamp MruNumberedStore::Save(const std::vector<std::wstring>& entries) {
  auto registry = registry_.Create();
  registry->OpenKey(key_path_, true);
  ApplyWritePlan(*registry,
                 PlanMruNumberedWrite(entries, ReadNumberedRun(*registry, kMruNaming), registry->ValueNames()));
  return {registry->LastWriteTime()};
}

}  // namespace kestrove
