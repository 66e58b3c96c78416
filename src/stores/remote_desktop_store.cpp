#include "stores/remote_desktop_store.h"

namespace kestrove {
namespace {

// The history on its way to the sink, each entry remembered before the sink
// takes it: the history holds it even when the sink refuses it.
class Remembering final : public EntrySink {
 public:
  Remembering(EntrySink& target, std::vector<std::wstring>& hosts) : target_(target), hosts_(hosts) {}
  void Clear() override {
    target_.Clear();
    hosts_.clear();
  }
  void Append(const std::vector<std::wstring>& batch) override {
    hosts_.insert(hosts_.end(), batch.begin(), batch.end());
    target_.Append(batch);
  }

 private:
  EntrySink& target_;
  std::vector<std::wstring>& hosts_;
};

}  // namespace

bool RemoteDesktopStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  Remembering remembering(sink, hosts_);
  return history_.Load(remembering, stamp);
}

HistoryStamp RemoteDesktopStore::Save(const std::vector<std::wstring>& entries) {
  HistoryStamp stamp = history_.Save(entries);
  RemoveTraces(traces_, RemovedHosts(hosts_, entries));
  hosts_ = entries;
  return stamp;
}

}  // namespace kestrove
