#include "stores/command_history_plan.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "stores/command_history_codec.h"
#include "stores/entry_batcher.h"
#include "stores/record_blocks.h"
#include "stores/record_bytes.h"

namespace kestrove {
namespace {

constexpr std::size_t kChunk = 1 << 20;

// The listed entries by their text, the first of equal ones: a table of
// twice as many slots as entries (linear probing), looked up by a record's
// command.
class EntryIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  explicit EntryIndex(const std::vector<std::wstring>& entries) : entries_(entries) {
    std::size_t slots = 1;
    while (slots < 2 * entries.size()) slots *= 2;
    slots_.resize(slots);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].empty()) continue;
      const std::size_t hash = std::hash<std::wstring_view>{}(entries[i]);
      Slot& slot = slots_[SlotOf(entries[i], hash)];
      if (slot.entry == kNone) slot = {hash, i};
    }
  }

  // The first entry that is `text`, or kNone.
  std::size_t Find(std::wstring_view text) const {
    if (slots_.empty()) return kNone;
    return slots_[SlotOf(text, std::hash<std::wstring_view>{}(text))].entry;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t entry = kNone;
  };
  // The slot that holds `text`, or the free one where it would go.
  std::size_t SlotOf(std::wstring_view text, std::size_t hash) const {
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.entry == kNone || (slot.hash == hash && entries_[slot.entry] == text)) return at;
    }
  }

  const std::vector<std::wstring>& entries_;
  std::vector<Slot> slots_;
};

// Distinct byte strings (records), each with a number, their bytes kept one
// after another: a file of millions of records holds a few thousand distinct
// ones, and the table of those stays small enough to be looked up at every
// record without going far through memory.
class RecordTable {
 public:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-2);

  // The number kept for `bytes`, or kAbsent. Changes nothing, so threads
  // may look up at once while no Find runs.
  std::size_t Known(std::string_view bytes) const {
    if (slots_.empty()) return kAbsent;
    const std::uint64_t hash = record_bytes::Hash(bytes);
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.offset == kFree) return kAbsent;
      if (slot.hash == hash && record_bytes::Same(Bytes(slot.offset, slot.size), bytes)) return slot.value;
    }
  }

  // The number kept for `bytes`, given by `make(bytes, offset)` when they are
  // new; `offset` is where Bytes() will find them.
  template <class Make>
  std::size_t Find(std::string_view bytes, Make&& make) {
    const std::uint64_t hash = record_bytes::Hash(bytes);
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.offset == kFree) {
        slot = {hash, bytes_.size(), make(bytes, std::uint64_t{bytes_.size()}), bytes.size()};
        bytes_.append(bytes);
        ++count_;
        return slot.value;
      }
      if (slot.hash == hash && record_bytes::Same(Bytes(slot.offset, slot.size), bytes)) {
        return slot.value;
      }
    }
  }

  // No Find follows, only Bytes: the slots go, and the bytes keep no more
  // room than they fill, before the list takes its room.
  void StopFinding() {
    std::vector<Slot>().swap(slots_);
    count_ = 0;
    bytes_.shrink_to_fit();
  }

  std::string_view Bytes(std::uint64_t offset, std::size_t size) const {
    return std::string_view(bytes_).substr(static_cast<std::size_t>(offset), size);
  }

 private:
  static constexpr std::uint64_t kFree = static_cast<std::uint64_t>(-1);
  struct Slot {
    std::uint64_t hash = 0;
    std::uint64_t offset = kFree;
    std::size_t value = 0;
    std::size_t size = 0;
  };

  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 1024));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.offset == kFree) continue;
      std::size_t at = slot.hash & (slots_.size() - 1);
      while (slots_[at].offset != kFree) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::string bytes_;
};

}  // namespace

SeenBytes ReadCommandHistory(ByteSource& file, EntrySink& sink, const StreamShape& shape) {
  // Each distinct record once, with the number of its last record; a record
  // is decoded only on its way into the list, so the commands' text is held
  // as UTF-8 while the file is read and as UTF-16 only in the list.
  struct Distinct {
    std::uint64_t offset;  // in the table
    std::size_t size;
  };
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);  // an empty command
  std::vector<Distinct> distinct;
  std::vector<std::uint64_t> last;  // of each distinct record, the number of its last record
  RecordTable known;
  std::uint64_t records = 0;
  SeenBytes seen;
  ByteHash hash;
  auto add = [&](std::string_view record, std::uint64_t offset) {
    std::string_view line = record;
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) return kNone;
    distinct.push_back({offset, record.size()});
    last.push_back(0);
    return distinct.size() - 1;
  };
  // The crew looks each record of a block up in the table as it was before
  // the block, each piece's records as one number each (kNew for a record
  // new to the table, listed apart); those are added in the file's order
  // after. The crew's threads end with the reading, before the list is made.
  {
    constexpr std::uint32_t kNew = static_cast<std::uint32_t>(-1);
    // Each thread's in a cache line of its own, so that the threads do not
    // take the line from each other at every record.
    struct alignas(64) Looked {
      std::vector<std::uint32_t> found;     // for each record: its number, kEmpty or kNew
      std::vector<std::string_view> fresh;  // the records found kNew, in order
    };
    constexpr std::uint32_t kEmpty = kNew - 1;
    WorkCrew crew(shape.helpers);
    RecordBlocks blocks(file, crew.Size(), shape.piece_bytes);
    std::vector<Looked> looked(crew.Size());
    auto look = [&](std::size_t i, const RecordPiece& piece) {
      Looked& out = looked[i];
      out.found.clear();
      out.fresh.clear();
      ForEachRecord(piece.bytes, [&](std::string_view record) {
        const std::size_t found = known.Known(record);
        if (found == kNone) {
          out.found.push_back(kEmpty);
        } else if (found < kEmpty) {
          out.found.push_back(static_cast<std::uint32_t>(found));
        } else {
          // New, or a number too large for the list (then found again).
          out.found.push_back(kNew);
          out.fresh.push_back(record);
        }
      });
    };
    auto take = [&](std::size_t i, const RecordPiece& piece) {
      const Looked& in = looked[i];
      std::size_t fresh = 0;
      for (const std::uint32_t number : in.found) {
        std::size_t found = number == kEmpty ? kNone : number;
        if (number == kNew) found = known.Find(in.fresh[fresh++], add);
        if (found != kNone) last[found] = records;
        ++records;
      }
      // Whether the piece's last record is closed shows in its last bytes; the
      // byte before a record is the line feed that ended the one before.
      seen.closed = IsClosedRecord(piece.bytes);
    };
    ForEachRecordBlock(blocks, crew, [&](std::string_view chunk) {
      seen.size += chunk.size();
      hash.Add(chunk);
    }, look, take);
  }
  seen.hash = hash.Value();
  known.StopFinding();
  distinct.shrink_to_fit();
  last.shrink_to_fit();

  // The distinct records, most recently run first.
  struct Ordered {
    std::uint64_t last;
    std::size_t distinct;
  };
  std::vector<Ordered> order(distinct.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = {last[i], i};
  std::vector<std::uint64_t>().swap(last);
  std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) { return a.last > b.last; });
  auto command_of = [&](std::size_t i) { return CommandOfRecord(known.Bytes(distinct[i].offset, distinct[i].size)); };
  // Records that differ (line ends, bytes that are not UTF-8) may hold the
  // same command: it is listed once, where its last record puts it. The
  // commands listed so far by their hash, in a table of twice as many slots
  // (linear probing), each checked by decoding it again.
  struct Listed {
    std::size_t hash = 0;
    std::size_t distinct = kNone;  // kNone in a free slot
  };
  std::size_t slots = 1;
  while (slots < 2 * order.size()) slots *= 2;
  std::vector<Listed> listed(slots);
  // Lists the command of distinct record `i`; false when it is listed already.
  auto list = [&](const std::wstring& command, std::size_t command_hash, std::size_t i) {
    for (std::size_t at = command_hash & (slots - 1);; at = (at + 1) & (slots - 1)) {
      Listed& slot = listed[at];
      if (slot.distinct == kNone) {
        slot = {command_hash, i};
        return true;
      }
      if (slot.hash == command_hash && command_of(slot.distinct) == command) return false;
    }
  };
  sink.Clear();
  EntryBatcher batcher(sink);
  try {
    for (const Ordered& record : order) {
      std::wstring command = command_of(record.distinct);
      if (list(command, std::hash<std::wstring>{}(command), record.distinct)) batcher.Take(std::move(command));
    }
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
      : seen_(seen), entries_(entries), index_(entries), listed_(entries.size(), false), out_(out) {
  }

  // The old file's next chunk, before its records are taken: the hash of
  // its first seen_.size bytes, for the boundary.
  void Read(std::string_view chunk) {
    if (read_offset_ < seen_.size) {
      const auto within = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), seen_.size - read_offset_));
      read_.Add(chunk.substr(0, within));
      if (read_offset_ + within == seen_.size) seen_hash_now_ = read_.Value();
    }
    read_offset_ += chunk.size();
  }
  // The old file's block whose records are taken next.
  void BlockBegins(std::string_view block) { chunk_ = block; }
  // The block's records have all been taken: it is about to be read over.
  void BlockDone() {
    EndRun();
    chunk_ = {};
  }

  // What becomes of a record of the old file where the seen bytes are
  // edited: the entry it keeps a record of, or kDropped. Changes nothing, so
  // that threads may decide at once while no record is taken.
  struct Decision {
    std::size_t size;   // of the record
    std::size_t entry;  // or kDropped
    bool fresh;         // the record is new to the table of records decided
  };
  // `command`: room to decode the record in, one for each thread.
  Decision Decide(std::string_view record, std::wstring& command) const {
    const std::size_t known = decided_.Known(record);
    if (known != RecordTable::kAbsent) return {record.size(), known, false};
    CommandOfRecordInto(record, command);
    const std::size_t found = index_.Find(command);
    return {record.size(), found == EntryIndex::kNone ? kDropped : found, true};
  }

  // What one thread makes of a piece of the old file: the runs of records
  // kept and the records new to the table of records decided; and, where
  // the seen bytes end in the piece, each record's decision.
  struct alignas(64) PieceLook {  // in a cache line of its own
    struct Run {
      std::size_t begin, size;  // in the piece
    };
    struct Fresh {
      std::string_view bytes;
      std::size_t entry;  // or kDropped
    };
    std::vector<Run> kept;
    std::vector<Fresh> fresh;
    std::vector<Decision> records;
    std::wstring command;  // room to decode a record in
  };
  // Changes nothing, so that threads may look at once while no piece is taken.
  void Look(const RecordPiece& piece, PieceLook& out) const {
    out.kept.clear();
    out.fresh.clear();
    out.records.clear();
    const bool boundary = piece.offset <= seen_.size && seen_.size < piece.offset + piece.bytes.size();
    std::size_t at = 0;
    ForEachRecord(piece.bytes, [&](std::string_view record) {
      const Decision decision = Decide(record, out.command);
      if (boundary) out.records.push_back(decision);
      if (decision.fresh) out.fresh.push_back({record, decision.entry});
      if (decision.entry != kDropped) {
        if (!out.kept.empty() && out.kept.back().begin + out.kept.back().size == at) {
          out.kept.back().size += record.size();
        } else {
          out.kept.push_back({at, record.size()});
        }
      }
      at += record.size();
    });
  }

  // The records of a piece of the old file, as looked at; `bom`: the file
  // begins with a byte-order mark. A piece that the end of the seen bytes
  // does not fall into is taken whole.
  void Take(const RecordPiece& piece, const PieceLook& look, bool bom) {
    Begin(bom);
    AtBoundary();
    if (part_ == Part::After) {
      out_.Write(piece.bytes);
    } else if (part_ == Part::Seen && offset_ + piece.bytes.size() > seen_.size) {
      // The seen bytes end inside the piece (offset_ is where it begins, and
      // short of their end, or AtBoundary would have moved on), so Look kept
      // each record's decision: the records go one by one.
      std::size_t at = 0;
      for (const Decision& decision : look.records) {
        Take(piece.bytes.substr(at, decision.size), decision);
        at += decision.size;
      }
      return;
    } else {
      for (const PieceLook::Fresh& record : look.fresh) Decided(record.bytes, record.entry);
      for (const PieceLook::Run& run : look.kept) Keep(piece.bytes.substr(run.begin, run.size));
    }
    offset_ += piece.bytes.size();
  }

  // A record of the old file, as decided.
  void Take(std::string_view record, const Decision& decision) {
    AtBoundary();
    if (part_ == Part::After) {
      out_.Write(record);
    } else if (Kept(record, decision)) {
      Keep(record);
    }
    offset_ += record.size();
  }

  SeenBytes Finish(bool bom) {
    EndRun();
    Begin(bom);
    AtBoundary();
    if (part_ != Part::After) AppendNew();
    Flush();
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
    pending_.append(kUtf8Bom);
    written_ += kUtf8Bom.size();
    offset_ += kUtf8Bom.size();
  }

  // Between two records: where the seen bytes end, the new records go.
  void AtBoundary() {
    if (part_ != Part::Seen) return;
    if (seen_.size == 0 || offset_ == seen_.size) {
      if (seen_.size != 0 && seen_hash_now_ != seen_.hash) {
        part_ = Part::Changed;
        return;
      }
      AppendNew();
      Flush();  // what follows is copied as it is, outside the seen bytes
      part_ = Part::After;
    } else if (offset_ > seen_.size) {
      part_ = Part::Changed;
    }
  }

  bool Kept(std::string_view record, const Decision& decision) {
    if (decision.fresh) Decided(record, decision.entry);
    return decision.entry != kDropped;
  }
  // A record where the seen bytes are edited, new to the table, decided;
  // its entry, if any, has a record kept.
  void Decided(std::string_view record, std::size_t entry) {
    decided_.Find(record, [entry](std::string_view, std::uint64_t) { return entry; });
    if (entry != kDropped) listed_[entry] = true;
  }

  // A kept record: records kept one after another in the chunk go out as
  // one run, copied at once. One that is not in the chunk (it was cut by
  // the chunk's start) lives only while it is taken.
  void Keep(std::string_view record) {
    const auto address = [](const char* at) { return reinterpret_cast<std::uintptr_t>(at); };
    const bool in_chunk = address(record.data()) >= address(chunk_.data()) &&
                          address(record.data() + record.size()) <= address(chunk_.data() + chunk_.size());
    if (in_chunk && !run_.empty() && run_.data() + run_.size() == record.data()) {
      run_ = std::string_view(run_.data(), run_.size() + record.size());
      return;
    }
    EndRun();
    if (in_chunk) {
      run_ = record;
    } else {
      Emit(record);
    }
  }
  // The run's last record is its last bytes: whether it is closed and ended
  // are told by them, since a kept record is never empty.
  void EndRun() {
    if (run_.empty()) return;
    const std::string_view run = run_;
    run_ = {};
    Emit(run);
  }

  void AppendNew() {
    EndRun();
    // A last record without its line end is ended before another follows.
    bool first = true;
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (listed_[i] || entries_[i].empty()) continue;
      if (first && !ended_) Emit("\r\n");
      first = false;
      Emit(RecordOfCommand(entries_[i]));
    }
  }

  // The seen bytes go out hashed: short ones gathered in a buffer of their
  // own, a long run of kept records straight from the old file's block.
  void Emit(std::string_view bytes) {
    written_ += bytes.size();
    ended_ = bytes.ends_with('\n');
    closed_ = IsClosedRecord(bytes);
    if (bytes.size() >= kStraight) {
      WritePending();
      written_hash_.Add(bytes);
      out_.Write(bytes);
      return;
    }
    pending_.append(bytes);
    if (pending_.size() >= kBuffer) WritePending();
  }
  void Flush() {
    EndRun();
    WritePending();
  }
  void WritePending() {
    written_hash_.Add(pending_);
    out_.Write(pending_);
    pending_.clear();
  }

  static constexpr std::size_t kBuffer = 1 << 20;
  static constexpr std::size_t kStraight = 1 << 16;

  static constexpr std::size_t kDropped = static_cast<std::size_t>(-1);

  const SeenBytes& seen_;
  const std::vector<std::wstring>& entries_;
  EntryIndex index_;
  // Each distinct record of the old file: the entry its command is, or kDropped.
  RecordTable decided_;
  std::vector<bool> listed_;  // the entry has a record kept
  ByteSink& out_;
  bool begun_ = false;
  Part part_ = Part::Seen;
  std::uint64_t offset_ = 0;  // of the old file, past the record taken last
  std::uint64_t read_offset_ = 0;  // of the old file, past the chunk read last
  ByteHash read_;                  // of the old file's first bytes, up to seen_.size
  std::uint64_t seen_hash_now_ = 0;  // of its first seen_.size bytes, once read
  std::string_view chunk_;  // the old file's chunk whose records are being taken
  std::string_view run_;    // kept records in it not yet emitted
  std::string pending_;  // seen bytes not yet handed on
  std::uint64_t written_ = 0;
  ByteHash written_hash_;
  bool ended_ = true;   // no record written, or the last ends with its line end
  bool closed_ = true;  // no record written, or the last is closed
};

}  // namespace

SeenBytes WriteCommandHistory(ByteSource* old_file, const SeenBytes& seen, const std::vector<std::wstring>& entries,
                              ByteSink& out, const StreamShape& shape) {
  HistoryWriter writer(seen, entries, out);
  if (!old_file) return writer.Finish(false);
  WorkCrew crew(shape.helpers);
  RecordBlocks blocks(*old_file, crew.Size(), shape.piece_bytes);
  std::vector<HistoryWriter::PieceLook> looked(crew.Size());
  auto look = [&](std::size_t i, const RecordPiece& piece) { writer.Look(piece, looked[i]); };
  auto take = [&](std::size_t i, const RecordPiece& piece) {
    if (i == 0) writer.BlockBegins(blocks.Block());
    writer.Take(piece, looked[i], blocks.HasBom());
    if (i + 1 == blocks.Pieces().size()) writer.BlockDone();
  };
  ForEachRecordBlock(blocks, crew, [&](std::string_view chunk) { writer.Read(chunk); }, look, take);
  return writer.Finish(blocks.HasBom());
}

}  // namespace kestrove
