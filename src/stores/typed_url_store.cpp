#include "stores/typed_url_store.h"

#include "list/url_list_view.h"

namespace kestrove {

std::wstring EntryName(std::size_t position) {
  return name::kEntryPrefix + std::to_wstring(position);
}

bool TypedUrlStore::Load(UrlListView& list) {
  auto registry = registry_.Create();
  if (!registry->OpenKey(key_path_, false)) return false;
  list.Clear();
  // Entries go into the box in batches, so a long history is never held in
  // full beside the box; on an error, the ones read so far still reach it
  // before the error goes on.
  constexpr std::size_t kBatch = 1024;
  std::vector<std::wstring> batch;
  batch.reserve(kBatch);
  for (std::size_t position = 1;; ++position) {
    std::wstring entry;
    try {
      entry = registry->ReadString(EntryName(position));
    } catch (...) {
      list.Append(batch);
      throw;
    }
    if (entry.empty()) break;
    batch.push_back(std::move(entry));
    if (batch.size() == kBatch) {
      list.Append(batch);
      batch.clear();
    }
  }
  registry->CloseKey();
  list.Append(batch);
  return true;
}

void TypedUrlStore::Save(const std::vector<std::wstring>& entries) {
  auto registry = registry_.Create();
  registry->DeleteKey(key_path_);
  registry->OpenKey(key_path_, true);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    registry->WriteString(EntryName(i + 1), entries[i]);
  }
  registry->CloseKey();
}

}  // namespace kestrove
