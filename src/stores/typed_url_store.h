// The browser's typed-address history: values url1, url2, ... under one key of
// HKEY_CURRENT_USER, read up to the first missing or empty one.
#pragma once

#include <string>
#include <vector>

#include "core/names.h"
#include "stores/registry.h"

namespace kestrove {

class UrlListView;

class TypedUrlStore {
 public:
  explicit TypedUrlStore(RegistryFactory& registry, std::wstring key_path = name::kTypedUrlsKey)
      : registry_(registry), key_path_(std::move(key_path)) {}

  // Replaces the list by the history and returns true. When the key cannot be
  // opened the list is left as it was and the result is false. A value of a
  // non-string type stops the reading with an RegistryError; the list
  // then holds the entries read before it.
  bool Load(UrlListView& list);

  // Deletes the key with everything in it, creates it again and writes the
  // entries as url1 ... urlN. Stops at the first value that cannot be written
  // (RegistryError), leaving the ones before it.
  void Save(const std::vector<std::wstring>& entries);

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
};

// "url" followed by the 1-based position in decimal.
std::wstring EntryName(std::size_t position);

}  // namespace kestrove
