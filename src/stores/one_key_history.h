// What every history kept under one key does the same way: its stamp is that
// key's, and it is read with the key open, its stamp taken first, the sink
// cleared and handed the entries in batches.
#pragma once

#include <string>

#include "stores/entry_batcher.h"
#include "stores/entry_sink.h"
#include "stores/history_store.h"
#include "stores/registry.h"

namespace kestrove {

// The key's stamp now; that of a missing key when it is missing or cannot be
// opened.
KeyStamp StampOfKey(RegistryFactory& registry, const std::wstring& key_path);
// The same, as the stamp of a history kept under that one key.
HistoryStamp OneKeyStamp(RegistryFactory& registry, const std::wstring& key_path);

// Opens the key for reading; false, with the stamp of a missing key and the
// sink left alone, when it is missing. A key that cannot be opened is the
// RegistryError of Registry::OpenKey, with the same stamp and the sink left
// alone. Otherwise takes the stamp (first, so that
// a change made while the values are read shows), clears the sink, and calls
// `read(key, batcher)`, which hands each entry to the batcher in order. An
// error of `read` or of the sink stops the reading; the entries before it
// have reached the sink.
template <class Read>
bool LoadOneKey(RegistryFactory& registry, const std::wstring& key_path, EntrySink& sink, HistoryStamp& stamp,
                Read read) {
  auto key = registry.Create();
  stamp = {std::nullopt};
  if (!key->OpenKey(key_path, false)) return false;
  stamp = {key->LastWriteTime()};
  sink.Clear();
  EntryBatcher batcher(sink);
  try {
    read(*key, batcher);
  } catch (...) {
    batcher.Flush();
    throw;
  }
  key->CloseKey();
  batcher.Flush();
  return true;
}

}  // namespace kestrove
