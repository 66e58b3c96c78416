#include "stores/mru_numbered_store.h"

#include "core/errors.h"
#include "stores/mru_numbered_codec.h"
#include "stores/one_key_history.h"

namespace kestrove {

bool MruNumberedStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  return LoadOneKey(registry_, key_path_, sink, stamp, [this](Registry& key, EntryBatcher& batcher) {
    unreached_from_ = SIZE_MAX;
    std::size_t read = 0;
    DecodeMruNumbered(
        [&](const std::wstring& name) {
          try {
            return key.ReadString(name);
          } catch (const RegistryError&) {
            unreached_from_ = read;
            throw;
          }
        },
        [&](std::wstring entry) {
          ++read;
          batcher.Take(std::move(entry));
        });
  });
}

HistoryStamp MruNumberedStore::Stamp() { return OneKeyStamp(registry_, key_path_); }

HistoryStamp MruNumberedStore::Save(const std::vector<std::wstring>& entries) {
  auto registry = registry_.Create();
  registry->OpenKey(key_path_, true);
  ApplyWritePlan(*registry,
                 PlanMruNumberedWrite(entries, ReadNumberedRun(*registry, kMruNaming), registry->ValueNames(),
                                      unreached_from_));
  return {registry->LastWriteTime()};
}

}  // namespace kestrove
