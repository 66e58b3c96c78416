// An MRU-numbered history (values MRU0, MRU1, ..., mru_numbered_codec.h)
// under one key of HKEY_CURRENT_USER: Remote Desktop Connection's computers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stores/history_store.h"
#include "stores/registry.h"

namespace kestrove {

class MruNumberedStore : public HistoryStore {
 public:
  MruNumberedStore(RegistryFactory& registry, std::wstring key_path)
      : registry_(registry), key_path_(std::move(key_path)) {}

  // MRU0, MRU1, ... up to the first missing or empty value; one of a
  // non-string type is the wrong-type RegistryError naming it.
  bool Load(EntrySink& sink, HistoryStamp& stamp) override;
  HistoryStamp Stamp() override;
  // Creates the key when missing and never deletes it; values not named
  // "MRU" and digits, and every subkey, stay (PlanMruNumberedWrite). After a
  // reading that stopped at MRU<p>, the values from MRU<p> on stay too, until
  // a reading or ForgetAll clears that.
  HistoryStamp Save(const std::vector<std::wstring>& entries) override;

  void ForgetAll() override { unreached_from_ = SIZE_MAX; }

 private:
  RegistryFactory& registry_;
  std::wstring key_path_;
  // The position of the value the last reading stopped at; SIZE_MAX when it
  // read to the history's end.
  std::size_t unreached_from_ = SIZE_MAX;
};

}  // namespace kestrove
