#include "commands/history_editor.h"

namespace kestrove {

HistoryEditor::HistoryEditor(HistoryRow history, const StoreContext& context)
    : history_(history), store_(MakeStore(history, context)) {}

bool HistoryEditor::Read(EntrySink& sink) { return store_->Load(sink, stamp_); }

bool HistoryEditor::ChangedSinceRead() { return store_->Stamp() != stamp_; }

HistoryEditor::WriteResult HistoryEditor::Write(const std::vector<std::wstring>& entries, bool even_if_changed) {
  if (const auto most = store_->MaxEntries(); most && entries.size() > *most) return {Outcome::TooManyEntries, {}};
  if (!even_if_changed && ChangedSinceRead()) return {Outcome::ChangedElsewhere, {}};
  try {
    stamp_ = store_->Save(entries);
  } catch (...) {
    WriteResult stopped{Outcome::Error, std::current_exception()};
    // What was written is this editor's own change, not another's.
    try {
      stamp_ = store_->Stamp();
    } catch (...) {
      stamp_.clear();
    }
    return stopped;
  }
  return {Outcome::Written, {}};
}

}  // namespace kestrove
