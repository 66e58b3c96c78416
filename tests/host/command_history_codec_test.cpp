// PowerShell's history file cut into records and decoded, whatever the
// chunks it arrives in; commands encoded back into records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/history_files_fake.h"
#include "stores/command_history_codec.h"
#include "stores/history_lock_name.h"
#include "stores/record_blocks.h"

namespace kestrove {
namespace {

// The records keep their line ends and the backticks that continue them; a byte-order mark belongs
// to no record and shows only in the flag.
struct Split {
  std::vector<std::string> records;
  bool bom = false;
};

// The file read `step` bytes at a time, in blocks of `pieces` pieces of
// about `piece_bytes`, its records taken piece by piece.
Split SplitInChunks(const std::string& bytes, std::size_t step, std::size_t pieces = 1, std::size_t piece_bytes = 4) {
  Split split;
  fake::StringSource file(bytes, step);
  RecordBlocks blocks(file, pieces, piece_bytes);
  const OnChunk ignore = [](std::string_view) {};
  // One ReadAhead comes before each Advance: this one for the first, then the one that ends each
  // turn of the loop.
  blocks.ReadAhead(ignore);
  while (blocks.Advance(ignore)) {
    for (const RecordPiece& piece : blocks.Pieces()) {
      // Copied into strings of their own, because the split outlives both the blocks and the file.
      ForEachRecord(piece.bytes, [&](std::string_view record) { split.records.emplace_back(record); });
    }
    blocks.ReadAhead(ignore);
  }
  // Asked after the last block, so a mark counts even when its three bytes came in three reads or
  // no record follows it.
  split.bom = blocks.HasBom();
  return split;
}

TEST(CommandHistoryCodec, CutsRecordsAndDecodesTheirCommands) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> records;
    std::vector<std::wstring> commands;
    bool bom = false;
    bool last_closed = true;
  };
  // U+00B6 stands for a line break inside a command. A record is closed by a line end with no
  // backtick before it, so "echo `\r\n" at the end of the file stays open, and with no line to
  // continue onto, its backtick is read as text. The mark's literal is split before "a" because
  // \xBF would otherwise take the "a" as a further hex digit.
  const Case cases[] = {
      {"CR LF", "dir\r\ncd ..\r\n", {"dir\r\n", "cd ..\r\n"}, {L"dir", L"cd .."}},
      {"LF alone, and mixed", "a\nb\r\nc\n", {"a\n", "b\r\n", "c\n"}, {L"a", L"b", L"c"}},
      {"backtick continuation",
       "if ($x) {`\n  ls`\n}\r\nnext\r\n",
       {"if ($x) {`\n  ls`\n}\r\n", "next\r\n"},
       {L"if ($x) {\u00B6  ls\u00B6}", L"next"}},
      {"backtick and CR LF continue as well", "a`\r\nb\r\n", {"a`\r\nb\r\n"}, {L"a\u00B6b"}},
      {"a backtick inside a line is text", "a`b\r\n", {"a`b\r\n"}, {L"a`b"}},
      {"byte-order mark", "\xEF\xBB\xBF" "a\r\n", {"a\r\n"}, {L"a"}, true},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}, {}, true},
      {"two bytes of a mark are a record", "\xEF\xBB", {"\xEF\xBB"}, {L"\uFFFD"}, false, false},
      {"invalid UTF-8 shown as replacements", "x\xFFy\xE3\x81\r\n", {"x\xFFy\xE3\x81\r\n"}, {L"x\uFFFDy\uFFFD"}},
      {"NUL, which the box cannot hold, too", std::string("a\0b\r\n", 5), {std::string("a\0b\r\n", 5)},
       {L"a\uFFFDb"}},
      {"last record without its line end", "a\r\nb", {"a\r\n", "b"}, {L"a", L"b"}, false, false},
      {"empty lines", "\r\n\na\r\n", {"\r\n", "\n", "a\r\n"}, {L"", L"", L"a"}},
      {"a backtick line at the end of the file", "a\r\necho `\r\n", {"a\r\n", "echo `\r\n"}, {L"a", L"echo `"}, false,
       false},
      {"a backtick at the very end", "echo `", {"echo `"}, {L"echo `"}, false, false},
      {"Japanese and emoji", "cd \xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\x88\xE3\x83\x83\xE3\x83\x97 \xF0\x9F\x98\x80\r\n",
       {"cd \xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\x88\xE3\x83\x83\xE3\x83\x97 \xF0\x9F\x98\x80\r\n"},
       {L"cd \u30C7\u30B9\u30AF\u30C8\u30C3\u30D7 \U0001F600"}},
      {"empty file", "", {}, {}},
  };
  for (const Case& c : cases) {
    // A step of 1 parts CR from LF and cuts characters in two; 1000 is longer than any file here,
    // so the source's own limit never cuts a read. The 20-byte "if" record must also come out
    // whole from pieces of about 4 bytes.
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1000}}) {
      for (const std::size_t pieces : {std::size_t{1}, std::size_t{3}}) {
        const Split split = SplitInChunks(c.file, step, pieces);
        EXPECT_EQ(split.records, c.records) << c.name << ", chunks of " << step << ", " << pieces << " pieces";
        EXPECT_EQ(split.bom, c.bom) << c.name << ", chunks of " << step << ", " << pieces << " pieces";
      }
    }
    std::vector<std::wstring> commands;
    // Decoded from the expected records, not the split ones, so a cutting error does not show up
    // here as a decoding error.
    for (const std::string& record : c.records) commands.push_back(CommandOfRecord(record));
    EXPECT_EQ(commands, c.commands) << c.name;
    // An empty file and a lone mark give no records, and back() needs one.
    if (!c.records.empty()) {
      EXPECT_EQ(IsClosedRecord(c.records.back()), c.last_closed) << c.name;
    }
  }
}

TEST(CommandHistoryCodec, DecodesEachIllFormedSubsequenceAsOneReplacement) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  // A byte that cannot go on from those before it starts a new subsequence. E0 needs A0 to BF
  // next, so E0 80 80 is three errors; F0 9F 98 is a sound beginning that "a" breaks off, so it is
  // one.
  const Case cases[] = {
      {"\xC0\xAF", L"\uFFFD\uFFFD"},                  // overlong
      {"\xE0\x80\x80", L"\uFFFD\uFFFD\uFFFD"},         // overlong
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},         // a surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xF0\x9F\x98" "a", L"\uFFFDa"},                // cut short
      {"\xC3\xA9\xE2\x82\xAC", L"\u00E9\u20AC"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.bytes;
}

TEST(CommandHistoryCodec, EncodesACommandAsOneRecord) {
  struct Case {
    std::wstring command;
    std::string record;
  };
  // A break is written as a backtick and LF alone, while the record ends in CR LF. The unpaired
  // surrogate is built from its number because a literal cannot name one.
  const Case cases[] = {
      {L"Get-ChildItem", "Get-ChildItem\r\n"},
      {L"if ($x) {\u00B6  ls\u00B6}", "if ($x) {`\n  ls`\n}\r\n"},
      {L"cd \u30C7\u30B9\u30AF \U0001F600", "cd \xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF \xF0\x9F\x98\x80\r\n"},
      {std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x", "\xEF\xBF\xBDx\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordOfCommand(c.command), c.record);
    // The unpaired surrogate was written as U+FFFD, so that command alone does not come back as it
    // was.
    EXPECT_EQ(CommandOfRecord(c.record), c.command.find(0xD800) == 0 ? L"\uFFFDx" : c.command);
  }
}

TEST(CommandHistoryCodec, NamesTheLockByTheHashOfThePath) {
  // The first worked out by hand from the hash's description; the empty
  // path is the hash's offset basis.
  EXPECT_EQ(HistoryLockName(L"c:\\users\\alice\\appdata\\roaming\\microsoft\\windows\\powershell\\psreadline\\"
                            L"consolehost_history.txt"),
            L"PSReadLineHistoryFile_966197553");
  // With no bytes to hash, the starting value is returned as it is. For "a" below, XOR with the 00
  // byte changes nothing but its multiplication still counts, hence two. Where wchar_t has 32
  // bits, the emoji is one unit that the hash must split itself.
  EXPECT_EQ(HistoryPathHash(L""), 2166136261u);
  // Each code unit is two bytes: "a" is 61 00.
  EXPECT_EQ(HistoryPathHash(L"a"), ((2166136261u ^ 0x61u) * 16777619u) * 16777619u);
  // A character past U+FFFF is hashed as its two surrogates.
  EXPECT_EQ(HistoryPathHash(L"\U0001F600"), HistoryPathHash(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
}

}  // namespace
}  // namespace kestrove
