#include "stores/command_history_plan.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stores/command_history_codec.h"
#include "stores/entry_batcher.h"

namespace kestrove {
namespace {

constexpr std::size_t kChunk = 1 << 20;

// Every chunk of the file, in order.
template <class OnChunk>
void ForEachChunk(ByteSource& file, OnChunk&& on_chunk) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    const std::size_t got = file.Read(buffer.data(), buffer.size());
    if (got == 0) return;
    on_chunk(std::string_view(buffer.data(), got));
  }
}

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  std::size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
};

}  // namespace

SeenBytes ReadCommandHistory(ByteSource& file, EntrySink& sink) {
  // Each command once, in the order first met (a deque keeps each in its
  // place, so the index's views stay good), with the number of its last record.
  std::deque<std::wstring> commands;
  std::vector<std::uint64_t> last_run;
  std::unordered_map<std::wstring_view, std::size_t, TextHash, std::equal_to<>> index;
  std::uint64_t records = 0;
  SeenBytes seen;
  ByteHash hash;
  RecordSplitter splitter;
  auto take = [&](std::string_view record) {
    seen.closed = IsClosedRecord(record);
    std::wstring command = CommandOfRecord(record);
    if (!command.empty()) {
      const auto found = index.find(std::wstring_view(command));
      if (found != index.end()) {
        last_run[found->second] = records;
      } else {
        commands.push_back(std::move(command));
        last_run.push_back(records);
        index.emplace(commands.back(), commands.size() - 1);
      }
    }
    ++records;
  };
  ForEachChunk(file, [&](std::string_view chunk) {
    seen.size += chunk.size();
    hash.Add(chunk);
    splitter.Feed(chunk, take);
  });
  splitter.Finish(take);
  seen.hash = hash.Value();
  index.clear();

  std::vector<std::size_t> order(commands.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return last_run[a] > last_run[b]; });
  sink.Clear();
  EntryBatcher batcher(sink);
  try {
    for (const std::size_t i : order) batcher.Take(std::move(commands[i]));
  } catch (...) {
    batcher.Flush();
    throw;
  }
  batcher.Flush();
  return seen;
}

bool BeginsWith(ByteSource& file, const SeenBytes& seen) {
  std::vector<char> buffer(kChunk);
  ByteHash hash;
  std::uint64_t left = seen.size;
  while (left > 0) {
    const std::size_t got = file.Read(buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunk)));
    if (got == 0) return false;
    hash.Add(std::string_view(buffer.data(), got));
    left -= got;
  }
  return hash.Value() == seen.hash;
}

namespace {

class HistoryWriter {
 public:
  HistoryWriter(const SeenBytes& seen, const std::vector<std::wstring>& entries, ByteSink& out)
      : seen_(seen), entries_(entries), listed_(entries.size(), false), out_(out) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i].empty()) index_.emplace(entries[i], i);
    }
  }

  // A record of the old file, and the bytes before it in `head_` when it is
  // the first.
  void Take(std::string_view record, bool bom) {
    Begin(bom);
    AtBoundary();
    if (part_ == Part::After) {
      out_.Write(record);
    } else if (Kept(record)) {
      Emit(record);
    }
    read_.Add(record);
    offset_ += record.size();
  }

  SeenBytes Finish(bool bom) {
    Begin(bom);
    AtBoundary();
    if (part_ != Part::After) AppendNew();
    return {written_, written_hash_.Value(), closed_};
  }

 private:
  enum class Part {
    Seen,     // before the end of the seen bytes
    After,    // past them, the file beginning with them: copied as it is
    Changed,  // the file does not begin with them: every record is seen
  };

  void Begin(bool bom) {
    if (begun_) return;
    begun_ = true;
    if (!bom) return;
    // The mark is no record: it leaves ended_ and closed_ as they are.
    out_.Write(kUtf8Bom);
    written_ += kUtf8Bom.size();
    written_hash_.Add(kUtf8Bom);
    read_.Add(kUtf8Bom);
    offset_ += kUtf8Bom.size();
  }

  // Between two records: where the seen bytes end, the new records go.
  void AtBoundary() {
    if (part_ != Part::Seen) return;
    if (seen_.size == 0 || offset_ == seen_.size) {
      if (seen_.size != 0 && read_.Value() != seen_.hash) {
        part_ = Part::Changed;
        return;
      }
      AppendNew();
      part_ = Part::After;
    } else if (offset_ > seen_.size) {
      part_ = Part::Changed;
    }
  }

  bool Kept(std::string_view record) {
    auto found = decided_.find(record);
    if (found == decided_.end()) {
      const std::wstring command = CommandOfRecord(record);
      const auto entry = index_.find(std::wstring_view(command));
      found = decided_.emplace(std::string(record), entry == index_.end() ? kDropped : entry->second).first;
    }
    if (found->second == kDropped) return false;
    listed_[found->second] = true;
    return true;
  }

  void AppendNew() {
    // A last record without its line end is ended before another follows.
    bool first = true;
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (listed_[i] || entries_[i].empty()) continue;
      if (first && !ended_) Emit("\r\n");
      first = false;
      Emit(RecordOfCommand(entries_[i]));
    }
  }

  void Emit(std::string_view bytes) {
    out_.Write(bytes);
    written_ += bytes.size();
    written_hash_.Add(bytes);
    ended_ = bytes.ends_with('\n');
    closed_ = IsClosedRecord(bytes);
  }

  static constexpr std::size_t kDropped = static_cast<std::size_t>(-1);

  const SeenBytes& seen_;
  const std::vector<std::wstring>& entries_;
  std::unordered_map<std::wstring_view, std::size_t, TextHash, std::equal_to<>> index_;
  // Each distinct record of the old file: the entry its command is, or kDropped.
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> decided_;
  std::vector<bool> listed_;  // the entry has a record kept
  ByteSink& out_;
  bool begun_ = false;
  Part part_ = Part::Seen;
  std::uint64_t offset_ = 0;  // of the old file, past the record taken last
  ByteHash read_;             // of the old file's bytes so far
  std::uint64_t written_ = 0;
  ByteHash written_hash_;
  bool ended_ = true;   // no record written, or the last ends with its line end
  bool closed_ = true;  // no record written, or the last is closed
};

}  // namespace

SeenBytes WriteCommandHistory(ByteSource* old_file, const SeenBytes& seen, const std::vector<std::wstring>& entries,
                              ByteSink& out) {
  HistoryWriter writer(seen, entries, out);
  RecordSplitter splitter;
  auto take = [&](std::string_view record) { writer.Take(record, splitter.HasBom()); };
  if (old_file) {
    ForEachChunk(*old_file, [&](std::string_view chunk) { splitter.Feed(chunk, take); });
    splitter.Finish(take);
  }
  return writer.Finish(splitter.HasBom());
}

}  // namespace kestrove
