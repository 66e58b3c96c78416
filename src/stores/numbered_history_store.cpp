#include "stores/numbered_history_store.h"

#include "stores/one_key_history.h"

namespace kestrove {

bool NumberedHistoryStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  return LoadOneKey(registry_, key_path_, sink, stamp, [](Registry& key, EntryBatcher& batcher) {
    for (std::size_t position = 0;; ++position) {
      std::wstring entry = key.ReadString(kUrlNaming.Name(position));
      if (entry.empty()) return;
      batcher.Take(std::move(entry));
    }
  });
}

HistoryStamp NumberedHistoryStore::Stamp() { return OneKeyStamp(registry_, key_path_); }

HistoryStamp NumberedHistoryStore::Save(const std::vector<std::wstring>& entries, BesideEntries* beside) {
  auto registry = registry_.Create();
  // An empty list replaces nothing, so nothing is lost by removing the key
  // with all it holds in one call (value by value, a long history takes a
  // call per value: the silent run at every log-on writes an empty list).
  if (entries.empty()) {
    if (beside) beside->DeleteFrom(0);
    if (registry->DeleteKey(key_path_)) {
      registry->OpenKey(key_path_, true);
      return {registry->LastWriteTime()};
    }
  }
  registry->OpenKey(key_path_, true);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (beside) beside->Unset(i);
    registry->WriteString(kUrlNaming.Name(i), entries[i]);
    if (beside) beside->Set(i, entries[i]);
  }
  if (beside) beside->DeleteFrom(entries.size());
  for (const std::wstring& value : registry->ValueNames()) {
    const auto position = kUrlNaming.Position(value);
    if (!position || *position >= entries.size()) registry->DeleteValue(value);
  }
  for (const std::wstring& subkey : registry->SubkeyNames()) registry->DeleteKey(subkey);
  return {registry->LastWriteTime()};
}

}  // namespace kestrove
