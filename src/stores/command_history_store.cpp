#include "stores/command_history_store.h"

#include <algorithm>
#include <new>

#include "core/errors.h"
#include "core/texts.h"
#include "stores/history_lock_name.h"

namespace kestrove {

// The stamp of the seen bytes; any change but an append gives another,
// which has a different length.
HistoryStamp CommandHistoryStore::Unchanged() const { return {seen_.size, seen_.hash}; }

namespace {
const HistoryStamp kChanged = {std::nullopt, std::nullopt, std::nullopt};
}  // namespace

// The distinct commands of a history of several gigabytes may not fit in a
// 32-bit process: the read or the write then fails as a whole, with the list
// or the file as it was.
bool CommandHistoryStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  // Taken first, so that a change made while the file is read shows.
  const std::optional<FileStamp> file_stamp = files_.StampOf(path_);
  const std::unique_ptr<ByteSource> file = files_.OpenToRead(path_);
  if (!file) {
    file_stamp_.reset();
    seen_ = {};
    sink.Clear();
  } else {
    try {
      seen_ = ReadCommandHistory(*file, sink);
    } catch (const std::bad_alloc&) {
      throw HistoryFileError(FormatText(text::kErrorHistoryTooLarge, path_));
    }
    file_stamp_ = file_stamp;
  }
  stamp = Unchanged();
  return true;
}

HistoryStamp CommandHistoryStore::Stamp() {
  const std::optional<FileStamp> now = files_.StampOf(path_);
  if (!now) return seen_.size == 0 ? Unchanged() : kChanged;
  if (now == file_stamp_) return Unchanged();
  if (now->size < seen_.size || (now->size > seen_.size && !seen_.closed)) return kChanged;
  const std::unique_ptr<ByteSource> file = files_.OpenToRead(path_);
  if (!file || !BeginsWith(*file, seen_)) return kChanged;
  file_stamp_ = now;
  return Unchanged();
}

HistoryStamp CommandHistoryStore::Save(const std::vector<std::wstring>& entries) {
  const std::unique_ptr<HeldLock> lock = files_.Lock(HistoryLockName(files_.LowerCase(path_)), kLockWaitMs);
  if (!lock) throw HistoryFileError(FormatText(text::kErrorCannotWriteFile, path_));
  std::unique_ptr<ByteSource> old_file = files_.OpenToRead(path_);
  const bool nothing = std::all_of(entries.begin(), entries.end(), [](const std::wstring& e) { return e.empty(); });
  if (!old_file && nothing) {
    seen_ = {};
    file_stamp_.reset();
    return Unchanged();
  }
  const std::unique_ptr<FileReplacement> replacement = files_.Replace(path_);
  SeenBytes written;
  try {
    written = WriteCommandHistory(old_file.get(), seen_, entries, *replacement);
  } catch (const std::bad_alloc&) {
    throw HistoryFileError(FormatText(text::kErrorHistoryTooLarge, path_));
  }
  old_file.reset();  // a file open for reading could not be renamed over
  replacement->Commit();
  seen_ = written;
  file_stamp_ = files_.StampOf(path_);
  return Unchanged();
}

}  // namespace kestrove
