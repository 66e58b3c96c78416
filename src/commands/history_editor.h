// One history as every road to it uses it (the main window, the silent run,
// the command line): read it with the stamp it had before the read, write a
// list in its place with the outcome, and forget what an entry was read with.
// It owns the history's store for as long as it lives.
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stores/history_kinds.h"
#include "stores/history_store.h"

namespace kestrove {

class HistoryEditor {
 public:
  HistoryEditor(HistoryRow history, const StoreContext& context);

  HistoryRow Shown() const { return history_; }

  // Reads the history into the sink (the store's Load) and keeps its stamp.
  // Errors of the read go on to the caller; the stamp is kept all the same.
  bool Read(EntrySink& sink);

  enum class Outcome {
    Written,
    TooManyEntries,    // longer than the format holds: nothing written
    ChangedElsewhere,  // another program changed it since the last read or write: nothing written
    Error,             // the write stopped (`error`); what it did write is the editor's own change
  };
  struct WriteResult {
    Outcome outcome;
    std::exception_ptr error;  // with Outcome::Error
  };
  // Writes the entries in place of the history. A history changed since the
  // last read or write is written only `even_if_changed`.
  WriteResult Write(const std::vector<std::wstring>& entries, bool even_if_changed);

  // Whether another program changed the history since the last read or write.
  bool ChangedSinceRead();
  std::optional<std::size_t> MaxEntries() const { return store_->MaxEntries(); }

  // The user removed `entry`, and no copy of it is listed any more.
  void Forget(const std::wstring& entry) { store_->Forget(entry); }
  // None of the entries keeps what it was read with.
  void ForgetAll() { store_->ForgetAll(); }

 private:
  HistoryRow history_;
  std::unique_ptr<HistoryStore> store_;
  // The stamp when the history was last read or written: a different one
  // means another program has changed it since.
  HistoryStamp stamp_;
};

}  // namespace kestrove
