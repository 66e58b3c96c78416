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

// Where the record that begins at `record` in `bytes` ends, searching from
// `from`: the position after its line end, or npos when it is still open. A
// line feed ends it unless the line before it ends with a backtick (before a
// CR, if any).
std::size_t EndOfRecord(std::string_view bytes, std::size_t record, std::size_t from);

// Whether a record ends with a line end that closes it: one that is not
// preceded by a backtick. A record that is not closed this way can only be
// the file's last, and a record written after it would join it.
bool IsClosedRecord(std::string_view record);

// The command a record holds, as the list shows it: its line end dropped,
// its inner line breaks ("`" + LF or "`" + CR LF) shown as kLineBreakMark,
// and its UTF-8 decoded, every byte that is not valid UTF-8 (and NUL, which
// the address box cannot hold) shown as U+FFFD.
std::wstring CommandOfRecord(std::string_view record);
// The same into `command`, whose room is used again.
void CommandOfRecordInto(std::string_view record, std::wstring& command);

// The record of a command given as the list shows it: each kLineBreakMark an
// inner line break, UTF-8 (a lone surrogate as U+FFFD), ended by CR LF.
std::string RecordOfCommand(std::wstring_view command);

// UTF-8 bytes decoded, each maximal ill-formed subsequence as one U+FFFD.
std::wstring DecodeUtf8(std::string_view bytes);
// UTF-16 (or, where wchar_t is 32 bits, code points) as UTF-8; a lone
// surrogate as U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

inline std::size_t EndOfRecord(std::string_view bytes, std::size_t record, std::size_t from) {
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

}  // namespace kestrove
