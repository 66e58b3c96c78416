// PowerShell's history file (command_history_codec.h) read in blocks of
// whole records, each block cut into pieces between records, so that the
// pieces can be gone through at once by a crew (work_crew.h) while the next
// block is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "stores/command_history_codec.h"
#include "stores/history_file.h"
#include "stores/work_crew.h"

namespace kestrove {

struct RecordPiece {
  // Whole records, one after another; only the file's last piece may end
  // with a record left open (without its line end, or after a backtick).
  std::string_view bytes;
  std::uint64_t offset = 0;  // of its first byte in the file
};

// Every chunk the file is read in goes to the `on_chunk` of the call that
// reads it, in the file's order, the byte-order mark included.
using OnChunk = std::function<void(std::string_view)>;

class RecordBlocks {
 public:
  // Blocks of about `pieces` * `piece_bytes` bytes (more when one record is
  // longer), cut into at most `pieces`.
  RecordBlocks(ByteSource& file, std::size_t pieces, std::size_t piece_bytes);

  // Reads up to a block's bytes after those of the block taken last.
  void ReadAhead(const OnChunk& on_chunk);
  // The bytes read ahead (and, while they hold no whole record, the ones
  // after them) become the block, cut into Pieces(); false when the file is
  // done. The bytes of the block live until the next Advance.
  bool Advance(const OnChunk& on_chunk);

  const std::vector<RecordPiece>& Pieces() const { return pieces_; }
  // The block's records, all its pieces.
  std::string_view Block() const { return block_; }
  // Known once Advance has returned true, or once the file is done.
  bool HasBom() const { return bom_; }

 private:
  // Reads into `buffer` after its first `size` bytes, at least `want` more
  // unless the file ends first; the new size.
  std::size_t ReadInto(std::vector<char>& buffer, std::size_t size, std::size_t want, const OnChunk& on_chunk);
  // The end of the last record that ends in the block's bytes at or after
  // `from`, or `begin_` when none does.
  std::size_t LastRecordEnd(std::size_t from) const;
  void Cut(std::size_t end);

  ByteSource& file_;
  const std::size_t piece_count_, block_bytes_;
  std::vector<char> current_, next_;
  std::size_t current_size_ = 0, next_size_ = 0;  // the bytes they hold
  std::uint64_t current_offset_ = 0, next_offset_ = 0;  // of their first byte in the file
  std::size_t begin_ = 0;  // where the block's first record begins in current_
  bool ended_ = false;     // the file has no more bytes
  bool head_done_ = false;  // the byte-order mark has been looked for
  bool bom_ = false;
  std::string_view block_;
  std::vector<RecordPiece> pieces_;
};

// `on_record(std::string_view)` for each record of a piece, in order.
template <class OnRecord>
void ForEachRecord(std::string_view piece, OnRecord&& on_record) {
  for (std::size_t at = 0; at < piece.size();) {
    std::size_t end = EndOfRecord(piece, at, at);
    if (end == std::string_view::npos) end = piece.size();
    on_record(piece.substr(at, end - at));
    at = end;
  }
}

// Goes through the file block by block: `look(i, piece)` for every piece of
// a block, each on a thread of the crew, while the next block is read; then
// `take(i, piece)` for each of them in order on this thread. A look must not
// touch what a take changes.
template <class Look, class Take>
void ForEachRecordBlock(RecordBlocks& blocks, WorkCrew& crew, const OnChunk& on_chunk, Look&& look, Take&& take) {
  blocks.ReadAhead(on_chunk);
  while (blocks.Advance(on_chunk)) {
    const std::vector<RecordPiece>& pieces = blocks.Pieces();
    const std::function<void(std::size_t)> share = [&](std::size_t i) { look(i, pieces[i]); };
    crew.Start(share, pieces.size());
    try {
      blocks.ReadAhead(on_chunk);
    } catch (...) {
      // The crew's threads are done with `share` before it goes.
      try {
        crew.Wait();
      } catch (...) {
      }
      throw;
    }
    crew.Wait();
    for (std::size_t i = 0; i < pieces.size(); ++i) take(i, pieces[i]);
  }
}

}  // namespace kestrove
