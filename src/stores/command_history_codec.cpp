#include "stores/command_history_codec.h"

#include <algorithm>

#include "stores/record_bytes.h"

namespace kestrove {

bool IsClosedRecord(std::string_view record) {
  if (!record.ends_with('\n')) return false;
  record.remove_suffix(1);
  if (record.ends_with('\r')) record.remove_suffix(1);
  return !record.ends_with('`');
}

namespace {

void Put(std::wstring& text, char32_t code) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (code >= 0x10000) {
      text.push_back(static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
      return;
    }
  }
  text.push_back(static_cast<wchar_t>(code));
}

constexpr char32_t kReplacement = 0xFFFD;

void PutUtf8(std::string& bytes, char32_t code) {
  if (code < 0x80) {
    bytes.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
    bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

namespace {

// The bytes decoded (as DecodeUtf8), appended to `text`.
void AppendDecoded(std::wstring& text, std::string_view bytes) {
  // Most commands are ASCII: the bytes up to the first that is not go in
  // at once.
  std::size_t ascii = 0;
  while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
  const std::size_t old_size = text.size();
  text.resize(old_size + ascii);
  wchar_t* const to = text.data() + old_size;
  for (std::size_t i = 0; i < ascii; ++i) to[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
  for (std::size_t at = ascii; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
      text.push_back(static_cast<wchar_t>(lead));
      ++at;
      continue;
    }
    // The trail bytes a lead byte takes, and the range its first trail byte
    // must be in (which rules out overlong forms, surrogates and codes past
    // U+10FFFF).
    int trails = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      trails = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trails = 2;
      code = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trails = 3;
      code = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    ++at;
    bool whole = trails > 0;
    for (int i = 0; i < trails; ++i) {
      const auto trail = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
      if (at >= bytes.size() || trail < low || trail > high) {
        whole = false;
        break;
      }
      code = (code << 6) | (trail & 0x3F);
      low = 0x80;
      high = 0xBF;
      ++at;
    }
    Put(text, whole ? code : kReplacement);
  }
}

}  // namespace

std::wstring DecodeUtf8(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  AppendDecoded(text, bytes);
  return text;
}

std::string EncodeUtf8(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    auto code = static_cast<char32_t>(text[at]);
    if (code >= 0xD800 && code <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(text[at + 1]) - 0xDC00);
      ++at;
    } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      code = kReplacement;
    }
    PutUtf8(bytes, code);
  }
  return bytes;
}

std::wstring CommandOfRecord(std::string_view record) {
  std::wstring command;
  CommandOfRecordInto(record, command);
  return command;
}

void CommandOfRecordInto(std::string_view record, std::wstring& command) {
  if (record.ends_with('\n')) record.remove_suffix(1);
  if (record.ends_with('\r')) record.remove_suffix(1);
  command.clear();
  command.reserve(record.size());
  for (;;) {
    const char* const found = record_bytes::FindLineFeed(record.data(), record.data() + record.size());
    if (found == record.data() + record.size()) break;
    const auto lf = static_cast<std::size_t>(found - record.data());
    // Only a backtick's line end continues a record: the line before it
    // ends with one (with or without CR).
    std::size_t line = lf;
    if (line > 0 && record[line - 1] == '\r') --line;
    if (line > 0 && record[line - 1] == '`') --line;
    AppendDecoded(command, record.substr(0, line));
    command.push_back(kLineBreakMark);
    record.remove_prefix(lf + 1);
  }
  AppendDecoded(command, record);
  // The address box ends an entry at a NUL: shown so, it would come back
  // shorter and no longer name its record.
  std::replace(command.begin(), command.end(), L'\0', static_cast<wchar_t>(kReplacement));
}

std::string RecordOfCommand(std::wstring_view command) {
  std::string record;
  for (;;) {
    const std::size_t mark = command.find(kLineBreakMark);
    record += EncodeUtf8(command.substr(0, mark));
    if (mark == std::wstring_view::npos) break;
    record += "`\n";
    command.remove_prefix(mark + 1);
  }
  record += "\r\n";
  return record;
}

}  // namespace kestrove
