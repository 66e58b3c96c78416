// The browser's typed-address history: the numbered history (url1 ... urlN)
// with the typed-address times beside it. An address read from the history
// keeps its time; one added, or opened from a list file, gets the time of the
// write that first writes it, and keeps that at later writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/history_store.h"
#include "stores/numbered_history_store.h"
#include "stores/typed_url_times.h"

namespace kestrove {

class BrowserHistoryStore final : public HistoryStore {
 public:
  // `now`: the current time as a FILETIME (100-ns ticks since 1601, UTC).
  BrowserHistoryStore(RegistryFactory& registry, std::wstring history_key, std::wstring times_key,
                      std::function<std::uint64_t()> now);

  // The stamp: the history key's, then the times key's, both taken before
  // the first value is read, so that a change to either shows.
  bool Load(EntrySink& sink, HistoryStamp& stamp) override;
  HistoryStamp Stamp() override;
  // The history written as the numbered history is, each time written right
  // after its address: at every moment of the write each address has its own
  // time, old or new, or none, never another address's.
  HistoryStamp Save(const std::vector<std::wstring>& entries) override;

  // A removed address no longer keeps its time: added again, it gets the
  // time of the write.
  void Forget(const std::wstring& entry) override { times_.erase(entry); }
  void ForgetAll() override { times_.clear(); }

 private:
  KeyStamp TimesStamp();

  RegistryFactory& registry_;
  NumberedHistoryStore history_;
  std::wstring times_key_;
  std::function<std::uint64_t()> now_;
  // The times of the listed entries that came from the history or were
  // written to it.
  TypedUrlTimes times_;
};

}  // namespace kestrove
