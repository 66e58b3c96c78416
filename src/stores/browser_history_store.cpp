#include "stores/browser_history_store.h"

#include "stores/one_key_history.h"

namespace kestrove {
namespace {

// The history on its way to the sink: each batch gets the times of its
// entries first.
class WithTimes final : public EntrySink {
 public:
  WithTimes(EntrySink& target, TypedUrlTimeReader& reader, TypedUrlTimes& times)
      : target_(target), reader_(reader), times_(times) {}
  void Clear() override {
    target_.Clear();
    times_.clear();
  }
  void Append(const std::vector<std::wstring>& batch) override {
    reader_.Read(batch, times_);
    target_.Append(batch);
  }

 private:
  EntrySink& target_;
  TypedUrlTimeReader& reader_;
  TypedUrlTimes& times_;
};

}  // namespace

BrowserHistoryStore::BrowserHistoryStore(RegistryFactory& registry, std::wstring history_key, std::wstring times_key,
                                         std::function<std::uint64_t()> now)
    : registry_(registry),
      history_(registry, std::move(history_key)),
      times_key_(std::move(times_key)),
      now_(std::move(now)) {}

KeyStamp BrowserHistoryStore::TimesStamp() { return StampOfKey(registry_, times_key_); }

// When the history key is missing the list stays, and so do its times; a
// times key that cannot be opened stops the reading before anything is read.
// A reading that stops part way leaves the entries read before with their
// times.
bool BrowserHistoryStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  const KeyStamp times_stamp = TimesStamp();
  stamp = {std::nullopt, times_stamp};
  TypedUrlTimeReader reader(registry_, times_key_);
  WithTimes with_times(sink, reader, times_);
  try {
    const bool loaded = history_.Load(with_times, stamp);
    stamp.push_back(times_stamp);
    return loaded;
  } catch (...) {
    stamp.push_back(times_stamp);
    throw;
  }
}

HistoryStamp BrowserHistoryStore::Stamp() {
  HistoryStamp stamp = history_.Stamp();
  stamp.push_back(TimesStamp());
  return stamp;
}

HistoryStamp BrowserHistoryStore::Save(const std::vector<std::wstring>& entries) {
  const std::uint64_t now = now_();
  TypedUrlTimeStore times(registry_, times_key_);
  const bool keeps_times = times.Begin(times_, now);
  HistoryStamp stamp = history_.Save(entries, keeps_times ? &times : nullptr);
  // The entries written with this time keep it at the next write.
  if (keeps_times) {
    for (const std::wstring& entry : entries) times_.emplace(entry, now);
  }
  stamp.push_back(TimesStamp());
  return stamp;
}

}  // namespace kestrove
