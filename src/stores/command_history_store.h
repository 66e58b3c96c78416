// PowerShell's command history, kept in a file of its own
// (command_history_plan.h): each command listed once, most recent first; a
// write changes only the records of commands the user removed or added, and
// keeps what PowerShell appended after the read. The file is read and
// written as a stream, never held whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stores/command_history_plan.h"
#include "stores/history_file.h"
#include "stores/history_store.h"

namespace kestrove {

class CommandHistoryStore : public HistoryStore {
 public:
  // How long a write waits for PowerShell's lock on the file.
  static constexpr unsigned kLockWaitMs = 1000;

  CommandHistoryStore(HistoryFiles& files, std::wstring path) : files_(files), path_(std::move(path)) {}

  // No file, or no folder, is an empty history: the sink is cleared and the
  // result is true. A file that cannot be read, or whose distinct commands
  // do not fit in memory, is HistoryFileError.
  bool Load(EntrySink& sink, HistoryStamp& stamp) override;
  // Unchanged as long as the file begins with the bytes last read or
  // written and anything after them was appended to a closed record.
  HistoryStamp Stamp() override;
  // Under PowerShell's lock; when it stays held for kLockWaitMs, or the file
  // cannot be replaced, HistoryFileError naming the file, and the file is as
  // it was. An empty list where there is no file writes nothing.
  HistoryStamp Save(const std::vector<std::wstring>& entries) override;

 private:
  HistoryStamp Unchanged() const;

  HistoryFiles& files_;
  std::wstring path_;
  std::optional<FileStamp> file_stamp_;  // when the seen bytes were last checked; nothing: no file
  SeenBytes seen_;
};

}  // namespace kestrove
