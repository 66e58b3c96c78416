// A lettered history (values a ... z and "MRUList", lettered_codec.h) under
// one key of HKEY_CURRENT_USER: the Run box's, whose commands carry a
// trailing "\1", and Map Network Drive's, whose entries are stored as shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stores/history_store.h"
#include "stores/registry.h"
#include "stores/backslash_one_suffix.h"

namespace kestrove {

class LetteredStore : public HistoryStore {
 public:
  enum class Suffix { None, BackslashOne };

  LetteredStore(RegistryFactory& registry, std::wstring key_path, Suffix suffix = Suffix::None)
      : registry_(registry), key_path_(std::move(key_path)), suffix_(suffix) {}

  // The entries MRUList names, in its order. No MRUList, or an empty one, is
  // an empty history. MRUList or a listed value of a non-string type is the
  // wrong-type RegistryError naming it.
  bool Load(EntrySink& sink, HistoryStamp& stamp) override;
  HistoryStamp Stamp() override;
  // Creates the key when missing and never deletes it; values other than
  // the letters and MRUList, and every subkey, stay. After a reading that
  // stopped on a value it could not read, that letter and those MRUList
  // names after it (every letter, when MRUList could not be read) stay as
  // they are, until a reading or ForgetAll clears that. The order of the
  // writes and what a stopped write leaves: PlanLetteredWrite.
  HistoryStamp Save(const std::vector<std::wstring>& entries) override;
  std::optional<std::size_t> MaxEntries() const override;

  void Forget(const std::wstring& entry) override { suffixes_.Forget(entry); }
  void ForgetAll() override {
    suffixes_.ForgetAll();
    unreached_.clear();
  }

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
  Suffix suffix_;
  BackslashOneSuffixes suffixes_;  // used with Suffix::BackslashOne
  // The letters the last reading did not reach.
  std::wstring unreached_;
};

}  // namespace kestrove
