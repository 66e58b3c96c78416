#include "stores/typed_url_store.h"

#include "stores/entry_name.h"

namespace kestrove {

bool TypedUrlStore::Load(EntrySink& sink, KeyStamp& stamp) {
  auto registry = registry_.Create();
  stamp = std::nullopt;
  if (!registry->OpenKey(key_path_, false)) return false;
  // Taken first, so that a change made while the values are read shows.
  stamp = registry->LastWriteTime();
  sink.Clear();
  constexpr std::size_t kBatch = 1024;
  std::vector<std::wstring> batch;
  batch.reserve(kBatch);
  for (std::size_t position = 1;; ++position) {
    std::wstring entry;
    try {
      entry = registry->ReadString(EntryName(position));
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

KeyStamp TypedUrlStore::Stamp() {
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return std::nullopt;
  return registry->LastWriteTime();
}

KeyStamp TypedUrlStore::Save(const std::vector<std::wstring>& entries) {
  auto registry = registry_.Create();
  // An empty list replaces nothing, so nothing is lost by removing the key
  // with all it holds in one call (value by value, a long history takes a
  // call per value: the silent run at every log-on writes an empty list).
  if (entries.empty() && registry->DeleteKey(key_path_)) {
    registry->OpenKey(key_path_, true);
    return registry->LastWriteTime();
  }
  registry->OpenKey(key_path_, true);
  for (std::size_t i = 0; i < entries.size(); ++i) registry->WriteString(EntryName(i + 1), entries[i]);
  for (const std::wstring& value : registry->ValueNames()) {
    const auto number = EntryNumber(value);
    if (!number || *number > entries.size()) registry->DeleteValue(value);
  }
  for (const std::wstring& subkey : registry->SubkeyNames()) registry->DeleteKey(subkey);
  return registry->LastWriteTime();
}

}  // namespace kestrove
