// PowerShell's command history file: UTF-8 text, oldest command first, one
// record per command, each ended by CR LF (or LF alone). A command of several
// lines is one record whose inner line breaks are a backtick and LF, so a
// physical line that ends with a backtick goes on to the next one. The file
// may begin with a UTF-8 byte-order mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "stores/record_bytes.h"

namespace kestrove {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Where the list shows an inner line break of a command: "¶", which the
// program's fonts draw and a list file in code page 932 can hold.
inline constexpr wchar_t kLineBreakMark = L'\u00B6';

// Cuts a file's bytes, handed over in chunks of any size, into records. Each
// record is handed on whole, its line end included, as a view that lives
// until the callback returns (into the chunk when the record lies inside
// one, so most records are not copied).
class RecordSplitter {
 public:
  // `on_record(std::string_view record)` for every record the bytes so far
  // complete. The byte-order mark, when the file begins with one, is not a
  // record: HasBom() tells.
  template <class OnRecord>
  void Feed(std::string_view chunk, OnRecord&& on_record);
  // The end of the file: the record still open, if any (one without its line
  // end, or one whose last line ends in a backtick), is handed on.
  template <class OnRecord>
  void Finish(OnRecord&& on_record);

  bool HasBom() const { return bom_; }

 private:
  // Where the record that begins at `record` ends in `bytes`, searching from
  // `from`: the position after its line end, or npos when it is still open.
  static std::size_t RecordEnd(std::string_view bytes, std::size_t record, std::size_t from);

  std::string open_;      // the bytes of the record not yet ended
  bool head_done_ = false;  // the byte-order mark has been looked for
  bool bom_ = false;
};

// Whether a record ends with a line end that closes it: one that is not
// preceded by a backtick. A record that is not closed this way can only be
// the file's last, and a record written after it would join it.
bool IsClosedRecord(std::string_view record);

// The command a record holds, as the list shows it: its line end dropped,
// its inner line breaks ("`" + LF or "`" + CR LF) shown as kLineBreakMark,
// and its UTF-8 decoded, every byte that is not valid UTF-8 (and NUL, which
// the address box cannot hold) shown as U+FFFD.
std::wstring CommandOfRecord(std::string_view record);

// The record of a command given as the list shows it: each kLineBreakMark an
// inner line break, UTF-8 (a lone surrogate as U+FFFD), ended by CR LF.
std::string RecordOfCommand(std::wstring_view command);

// UTF-8 bytes decoded, each maximal ill-formed subsequence as one U+FFFD.
std::wstring DecodeUtf8(std::string_view bytes);
// UTF-16 (or, where wchar_t is 32 bits, code points) as UTF-8; a lone
// surrogate as U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

template <class OnRecord>
void RecordSplitter::Feed(std::string_view chunk, OnRecord&& on_record) {
  if (!head_done_) {
    // The mark is looked for once three bytes are there (or at the end).
    open_.append(chunk);
    if (open_.size() < kUtf8Bom.size()) return;
    head_done_ = true;
    bom_ = open_.starts_with(kUtf8Bom);
    std::string bytes;
    bytes.swap(open_);
    Feed(std::string_view(bytes).substr(bom_ ? kUtf8Bom.size() : 0), on_record);
    return;
  }
  std::size_t at = 0;
  if (!open_.empty()) {
    // The open record's end may be in this chunk. Its line ends so far were
    // continuations; the one that ends it may follow a backtick or CR that
    // came in the bytes before.
    const std::size_t before = open_.size();
    open_.append(chunk);
    const std::size_t end = RecordEnd(open_, 0, before);
    if (end == std::string::npos) return;
    on_record(std::string_view(open_).substr(0, end));
    at = end - before;
    open_.clear();
  }
  while (at < chunk.size()) {
    const std::size_t end = RecordEnd(chunk, at, at);
    if (end == std::string::npos) {
      open_.assign(chunk.substr(at));
      return;
    }
    on_record(chunk.substr(at, end - at));
    at = end;
  }
}

inline std::size_t RecordSplitter::RecordEnd(std::string_view bytes, std::size_t record, std::size_t from) {
  const char* const end = bytes.data() + bytes.size();
  for (std::size_t at = from; at < bytes.size();) {
    const char* found = record_bytes::FindLineFeed(bytes.data() + at, end);
    if (found == end) return std::string_view::npos;
    const std::size_t lf = static_cast<std::size_t>(found - bytes.data());
    std::size_t last = lf;  // the line's last byte before its line end, + 1
    if (last > record && bytes[last - 1] == '\r') --last;
    if (last == record || bytes[last - 1] != '`') return lf + 1;
    at = lf + 1;
  }
  return std::string_view::npos;
}

template <class OnRecord>
void RecordSplitter::Finish(OnRecord&& on_record) {
  if (!head_done_) {
    head_done_ = true;  // fewer than three bytes: no mark
  }
  if (!open_.empty()) on_record(std::string_view(open_));
  open_.clear();
}

}  // namespace kestrove
