#include "stores/numbered_history_store.h"

namespace kestrove {

bool NumberedHistoryStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  auto registry = registry_.Create();
  stamp = {std::nullopt};
  if (!registry->OpenKey(key_path_, false)) return false;
  // Taken first, so that a change made while the values are read shows.
  stamp = {registry->LastWriteTime()};
  sink.Clear();
  constexpr std::size_t kBatch = 1024;
  std::vector<std::wstring> batch;
  batch.reserve(kBatch);
  for (std::size_t position = 0;; ++position) {
    std::wstring entry;
    try {
      entry = registry->ReadString(kUrlNaming.Name(position));
    } catch (...) {
      sink.Append(batch);
      throw;
    }
    if (entry.empty()) break;
    batch.push_back(std::move(entry));
    if (batch.size() == kBatch) {
      sink.Append(batch);
      batch.clear();
    }
  }
  registry->CloseKey();
  sink.Append(batch);
  return true;
}

HistoryStamp NumberedHistoryStore::Stamp() {
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return {std::nullopt};
  return {registry->LastWriteTime()};
}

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
