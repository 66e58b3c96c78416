#include "stores/numbered_history_store.h"

#include "core/errors.h"
#include "stores/numbered_plan.h"
#include "stores/one_key_history.h"

namespace kestrove {

bool NumberedHistoryStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  return LoadOneKey(registry_, key_path_, sink, stamp, [this](Registry& key, EntryBatcher& batcher) {
    unreached_from_ = SIZE_MAX;
    for (std::size_t position = 0;; ++position) {
      std::wstring entry;
      try {
        entry = key.ReadString(kUrlNaming.Name(position));
      } catch (const RegistryError&) {
        if (after_read_error_ == AfterReadError::KeepUnreached) unreached_from_ = position;
        throw;
      }
      if (entry.empty()) return;
      batcher.Take(std::move(entry));
    }
  });
}

HistoryStamp NumberedHistoryStore::Stamp() { return OneKeyStamp(registry_, key_path_); }

HistoryStamp NumberedHistoryStore::Save(const std::vector<std::wstring>& entries, BesideEntries* beside) {
  auto registry = registry_.Create();
  // A key that cannot be opened stops the write before anything changes.
  registry->OpenKey(key_path_, true);
  // An empty list replaces nothing, so nothing is lost by removing the key
  // with all it holds in one call (value by value, a long history takes a
  // call per value: the silent run at every log-on writes an empty list).
  if (entries.empty() && unreached_from_ == SIZE_MAX) {
    if (beside) beside->DeleteFrom(0);
    if (registry->DeleteKey(key_path_)) {
      registry->OpenKey(key_path_, true);
      return {registry->LastWriteTime()};
    }
  }
  const NumberedPlan plan = PlanNumberedWrite(entries, ReadNumberedRun(*registry, kUrlNaming), registry->ValueNames(),
                                              kUrlNaming, unreached_from_);
  for (const std::wstring& value : plan.clears) {
    if (beside) beside->Unset(*kUrlNaming.Position(value));
    registry->DeleteValue(value);
  }
  for (const NumberedWrite& write : plan.writes) {
    if (beside) beside->Unset(write.position);
    registry->WriteString(kUrlNaming.Name(write.position), write.text);
    if (beside && write.copy_of) beside->Copy(*write.copy_of, write.position);
    if (beside && !write.copy_of) beside->Set(write.position, write.text);
  }
  // The value right after the list first: from then on the history reads as
  // the list alone.
  if (beside) beside->DeleteFrom(entries.size());
  if (entries.size() < unreached_from_) registry->DeleteValue(kUrlNaming.Name(entries.size()));
  for (const std::wstring& value : registry->ValueNames()) {
    const auto position = kUrlNaming.Position(value);
    const bool unreached = position && *position >= unreached_from_;
    if ((!position || *position >= entries.size()) && !unreached) registry->DeleteValue(value);
  }
  for (const std::wstring& subkey : registry->SubkeyNames()) registry->DeleteKey(subkey);
  return {registry->LastWriteTime()};
}

}  // namespace kestrove
