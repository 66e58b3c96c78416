#include "stores/record_blocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "stores/record_bytes.h"

namespace kestrove {

RecordBlocks::RecordBlocks(ByteSource& file, std::size_t pieces, std::size_t piece_bytes)
    : file_(file), piece_count_(std::max<std::size_t>(pieces, 1)),
      block_bytes_(std::max<std::size_t>(piece_count_ * std::max<std::size_t>(piece_bytes, 1), kUtf8Bom.size())) {}

std::size_t RecordBlocks::ReadInto(std::vector<char>& buffer, std::size_t size, std::size_t want,
                                   const OnChunk& on_chunk) {
  const std::size_t goal = size + want;
  // Room to spare for the start of a record carried into the next block;
  // a record longer than the bytes so far doubles it.
  if (buffer.size() < goal) buffer.resize(std::max(goal + goal / 8, 2 * size));
  while (!ended_ && size < goal) {
    const std::size_t got = file_.Read(buffer.data() + size, goal - size);
    if (got == 0) {
      ended_ = true;
      break;
    }
    on_chunk(std::string_view(buffer.data() + size, got));
    size += got;
  }
  return size;
}

void RecordBlocks::ReadAhead(const OnChunk& on_chunk) {
  next_size_ = ReadInto(next_, next_size_, block_bytes_, on_chunk);
}

bool RecordBlocks::Advance(const OnChunk& on_chunk) {
  std::swap(current_, next_);
  current_size_ = next_size_;
  current_offset_ = next_offset_;
  next_size_ = 0;
  begin_ = 0;
  if (!head_done_) {
    // The mark is looked for once three bytes are there (or at the end).
    if (current_size_ < kUtf8Bom.size()) {
      current_size_ = ReadInto(current_, current_size_, kUtf8Bom.size() - current_size_, on_chunk);
    }
    head_done_ = true;
    bom_ = current_size_ >= kUtf8Bom.size() &&
           std::string_view(current_.data(), kUtf8Bom.size()) == kUtf8Bom;
    if (bom_) begin_ = kUtf8Bom.size();
  }
  std::size_t end = LastRecordEnd(begin_);
  // A record longer than the bytes so far: read on until it ends.
  while (end == begin_ && !ended_) {
    const std::size_t from = current_size_;
    current_size_ = ReadInto(current_, current_size_, block_bytes_, on_chunk);
    end = LastRecordEnd(from);
  }
  if (ended_) end = current_size_;  // the last record, open or not, goes too
  if (end == begin_) {
    block_ = {};
    pieces_.clear();
    return false;
  }
  // The bytes after the block's last record begin the next one.
  const std::size_t rest = current_size_ - end;
  if (next_.size() < rest) next_.resize(rest);
  if (rest > 0) std::memcpy(next_.data(), current_.data() + end, rest);
  next_size_ = rest;
  next_offset_ = current_offset_ + end;
  Cut(end);
  return true;
}

// A line feed ends a record unless the line it ends ends with a backtick
// (before a CR, if any). A block begins with a record, and the byte before
// a record is the line feed that ended the one before it, so the two bytes
// before a line feed tell without knowing where its record began.
std::size_t RecordBlocks::LastRecordEnd(std::size_t from) const {
  const char* const bytes = current_.data();
  for (std::size_t at = current_size_; at > std::max(from, begin_);) {
    --at;
    if (bytes[at] != '\n') continue;
    std::size_t line = at;  // the end of the line's text
    if (line > begin_ && bytes[line - 1] == '\r') --line;
    if (line == begin_ || bytes[line - 1] != '`') return at + 1;
  }
  return begin_;
}

void RecordBlocks::Cut(std::size_t end) {
  pieces_.clear();
  const std::string_view block(current_.data() + begin_, end - begin_);
  block_ = block;
  const std::size_t share = block.size() / piece_count_ + 1;
  std::size_t at = 0;
  while (at < block.size()) {
    std::size_t cut = block.size();
    if (pieces_.size() + 1 < piece_count_ && block.size() - at > share) {
      // The first record end at or after a share's worth of bytes.
      const std::size_t found = EndOfRecord(block, at, at + share - 1);
      if (found != std::string_view::npos) cut = found;
    }
    pieces_.push_back({block.substr(at, cut - at), current_offset_ + begin_ + at});
    at = cut;
  }
}

}  // namespace kestrove
