// The browser's typed-address times: beside the history key, a key whose
// values url1, url2, ... (REG_BINARY, a FILETIME of 8 bytes, little-endian)
// give the time each address of the history was last typed; urlN there
// belongs to urlN of the history. Older browsers have no such key; then
// nothing is read or written.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/names.h"
#include "stores/registry.h"

namespace kestrove {

// Times by entry text.
using TypedUrlTimes = std::unordered_map<std::wstring, std::uint64_t>;

class TypedUrlTimeStore {
 public:
  explicit TypedUrlTimeStore(RegistryFactory& registry, std::wstring key_path = name::kTypedUrlsTimeKey)
      : registry_(registry), key_path_(std::move(key_path)) {}

  // Whether the key exists; without it there is nothing to read or write.
  bool Exists();

  // The times of `entries`, the history as read in its order: the entry at
  // position p has the time of url<p+1>. A repeated entry has what its first
  // occurrence has. A value that is not REG_BINARY of 8 bytes counts as
  // missing. Empty when the key is missing.
  TypedUrlTimes Read(const std::vector<std::wstring>& entries);

  // When the key exists: url<p+1> set to the time of the entry at position p,
  // `now` for an entry without one; values url<N> beyond the last entry
  // deleted; other values left alone. A time that cannot be written is
  // skipped. False, with nothing written, when the key is missing.
  bool Write(const std::vector<std::wstring>& entries, const TypedUrlTimes& times, std::uint64_t now);

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
};

}  // namespace kestrove
