// The browser's typed-address history: values url1, url2, ... under one key of
// HKEY_CURRENT_USER, read up to the first missing or empty one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/names.h"
#include "stores/entry_sink.h"
#include "stores/registry.h"

namespace kestrove {

// When the history key was last changed; nothing when it is missing.
using KeyStamp = std::optional<std::uint64_t>;

class TypedUrlStore {
 public:
  explicit TypedUrlStore(RegistryFactory& registry, std::wstring key_path = name::kTypedUrlsKey)
      : registry_(registry), key_path_(std::move(key_path)) {}

  // Sets `stamp` to the key's stamp before the first value is read, clears
  // the sink and hands it the history in batches, and returns true. When the
  // key cannot be opened, the stamp is nothing, the sink is left alone and
  // the result is false. A value of a non-string type (RegistryError),
  // or an error of the sink, stops the reading; the entries read before it
  // have reached the sink.
  bool Load(EntrySink& sink, KeyStamp& stamp);

  // The key's stamp now.
  KeyStamp Stamp();

  // Writes the entries as url1 ... urlN over what the key holds (creating it
  // when missing), then deletes every other value and every subkey, and
  // returns the key's stamp after that. Nothing is deleted before it is
  // replaced: stopped at the first value that cannot be written
  // (RegistryError), the key holds the entries before it and the old
  // values from it on. No entries: the key is deleted and created anew, which
  // leaves the same empty key in one call.
  KeyStamp Save(const std::vector<std::wstring>& entries);

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
};

}  // namespace kestrove
