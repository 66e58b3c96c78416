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
  // Entries go into the box in one batch; on an error, the ones read so far
  // still reach it before the error goes on.
  std::vector<std::wstring> entries;
  try {
    for (std::wstring entry = registry->ReadString(EntryName(1)); !entry.empty();
         entry = registry->ReadString(EntryName(entries.size() + 1))) {
      entries.push_back(std::move(entry));
    }
  } catch (...) {
    list.Append(entries);
    throw;
  }
  registry->CloseKey();
  list.Append(entries);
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
