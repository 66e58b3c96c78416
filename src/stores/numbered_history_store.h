// A history kept as numbered values under one key of HKEY_CURRENT_USER: REG_SZ
// values url1, url2, ... in list order (the browser's typed addresses, File
// Explorer's typed paths), read up to the first missing or empty one. The key
// holds nothing else: a write removes every other value and every subkey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stores/history_store.h"
#include "stores/numbered_values.h"
#include "stores/registry.h"

namespace kestrove {

// Data kept position by position in a key of its own beside the history's
// (the browser's typed times): told around every change of the history, so
// that at every moment each entry has its own data or none, never another's.
class BesideEntries {
 public:
  virtual ~BesideEntries() = default;
  // Before the entry at `position` is written: the data there goes.
  virtual void Unset(std::size_t position) = 0;
  // After it was written: the data of `entry` at `position`.
  virtual void Set(std::size_t position, const std::wstring& entry) = 0;
  // After the entry at `from` was copied to `to`: its data goes with it.
  virtual void Copy(std::size_t from, std::size_t to) = 0;
  // Before the history's entries from `count` on are deleted: theirs go.
  virtual void DeleteFrom(std::size_t count) = 0;
};

inline constexpr NumberedNaming kUrlNaming{L"url", 1};

class NumberedHistoryStore final : public HistoryStore {
 public:
  // Whether a write after a reading that stopped on a value it could not
  // read keeps the numbered values from that one on (File Explorer's
  // history); without, it deletes them as every other value (the browser's).
  enum class AfterReadError { DeleteAll, KeepUnreached };

  NumberedHistoryStore(RegistryFactory& registry, std::wstring key_path,
                       AfterReadError after_read_error = AfterReadError::DeleteAll)
      : registry_(registry), key_path_(std::move(key_path)), after_read_error_(after_read_error) {}

  // The stamp has one element, the key's.
  bool Load(EntrySink& sink, HistoryStamp& stamp) override;
  HistoryStamp Stamp() override;
  // Writes the entries as url1 ... urlN over what the key holds (creating it
  // when missing), then deletes every other value and every subkey. An old
  // entry that would be overwritten while no other value holds its text is
  // first copied after the last value (PlanNumberedWrite), so a write stopped
  // part way leaves every old entry and every one written so far readable;
  // the delete of url<N+1> comes first and ends the history after the list.
  // No entries: the key is deleted and created anew, which leaves the same
  // empty key in one call. With KeepUnreached, after a reading that stopped
  // at url<p>, no value from url<p> on is deleted or taken for a copy (the
  // list's own entries still take their positions), and the key is not
  // deleted, until a reading or ForgetAll clears that.
  HistoryStamp Save(const std::vector<std::wstring>& entries) override { return Save(entries, nullptr); }
  // The same, telling `beside` (when given) around each change.
  HistoryStamp Save(const std::vector<std::wstring>& entries, BesideEntries* beside);

  // The list no longer stands for what was read: the values the last
  // reading did not reach go with the rest at the next write.
  void ForgetAll() override { unreached_from_ = SIZE_MAX; }

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
  AfterReadError after_read_error_;
  // The position of the value the last reading stopped at; SIZE_MAX when it
  // read to the history's end.
  std::size_t unreached_from_ = SIZE_MAX;
};

}  // namespace kestrove
