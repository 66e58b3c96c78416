// Remote Desktop Connection's computers: the MRU-numbered history (MRU0,
// MRU1, ...) whose write also forgets what the program keeps of each
// computer it removes (remote_desktop_traces.h).
#pragma once

#include <string>
#include <vector>

#include "stores/history_store.h"
#include "stores/mru_numbered_store.h"
#include "stores/remote_desktop_traces.h"

namespace kestrove {

class RemoteDesktopStore final : public HistoryStore {
 public:
  RemoteDesktopStore(RegistryFactory& registry, std::wstring history_key, RemoteDesktopTraces traces)
      : history_(registry, std::move(history_key)), traces_(std::move(traces)) {}

  // Read as MruNumberedStore reads; the computers read are remembered, also
  // those of a reading stopped part way. A key that cannot be opened leaves
  // the list as it was, and what is remembered with it.
  bool Load(EntrySink& sink, HistoryStamp& stamp) override;
  HistoryStamp Stamp() override { return history_.Stamp(); }
  // Written as MruNumberedStore writes, and only then are the traces of the
  // computers removed: those remembered that the list no longer holds
  // (RemovedHosts). A trace that cannot be removed is the error
  // RemoveTraces raises, with the history written; the computers stay
  // remembered, so the next write tries again. After a whole write the list
  // written is what is remembered.
  HistoryStamp Save(const std::vector<std::wstring>& entries) override;
  void Forget(const std::wstring& entry) override { history_.Forget(entry); }
  void ForgetAll() override { history_.ForgetAll(); }

 private:
  MruNumberedStore history_;
  RemoteDesktopTraces traces_;
  // The history as last read or written.
  std::vector<std::wstring> hosts_;
};

}  // namespace kestrove
