// The browser's typed-address times: beside the history key, a key whose
// values url1, url2, ... (REG_BINARY, a FILETIME of 8 bytes, little-endian)
// give the time each address of the history was last typed; urlN there
// belongs to urlN of the history. Older browsers have no such key; then
// nothing is read or written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "stores/numbered_history_store.h"
#include "stores/registry.h"

namespace kestrove {

// Times by entry text.
using TypedUrlTimes = std::unordered_map<std::wstring, std::uint64_t>;

// Reads the times of the history's entries while the history is read, batch
// by batch in the history's order: the entry at position p (counted over all
// batches) has the time of url<p+1>. A repeated entry has what its first
// occurrence has. A value that is not REG_BINARY of 8 bytes, or cannot be
// read, counts as missing. Reads nothing when the key is missing; a key that
// cannot be opened is the read error naming it (Registry::OpenKey), from the
// constructor, before anything of the history is read.
class TypedUrlTimeReader {
 public:
  TypedUrlTimeReader(RegistryFactory& registry, const std::wstring& key_path);
  // Adds the times of the batch's entries to `times`.
  void Read(const std::vector<std::wstring>& batch, TypedUrlTimes& times);

 private:
  std::unique_ptr<Registry> registry_;
  bool open_ = false;
  std::size_t read_ = 0;  // entries of earlier batches
  // Entries whose first occurrence has no time; a repeat of one gets none.
  std::unordered_set<std::wstring> without_time_;
};

// Writes the times position by position beside the history's write: the
// time of an entry from `times`, `now` for an entry without one. A time that
// cannot be written is skipped. Other values of the key are left alone.
class TypedUrlTimeStore final : public BesideEntries {
 public:
  explicit TypedUrlTimeStore(RegistryFactory& registry, std::wstring key_path)
      : registry_(registry), key_path_(std::move(key_path)) {}

  // Opens the key for a write with these times; false, with nothing to
  // write, when the key is missing. A key that cannot be opened is
  // RegistryError "'%s' の設定に失敗しました" naming it: the history is not
  // to be written without its times following it.
  bool Begin(const TypedUrlTimes& times, std::uint64_t now);
  void Unset(std::size_t position) override;
  void Set(std::size_t position, const std::wstring& entry) override;
  // The time there, when it can be read, and none otherwise.
  void Copy(std::size_t from, std::size_t to) override;
  void DeleteFrom(std::size_t count) override;

  // The times alone, for the list `entries`: url<p+1> set to the time of the
  // entry at position p, url<N> beyond the last entry deleted. False, with
  // nothing written, when the key is missing.
  bool Write(const std::vector<std::wstring>& entries, const TypedUrlTimes& times, std::uint64_t now);

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
  std::unique_ptr<Registry> key_;  // open between Begin and the end of the write
  const TypedUrlTimes* times_ = nullptr;
  std::uint64_t now_ = 0;
};

}  // namespace kestrove
