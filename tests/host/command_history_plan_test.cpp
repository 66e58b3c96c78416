// Reading PowerShell's history into the list and writing the list back: the
// records of listed commands stay byte for byte, repeats and all; what was
// appended after the read stays at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/history_files_fake.h"
#include "stores/command_history_plan.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using fake::StringSink;
using fake::StringSource;

struct Read {
  std::vector<std::wstring> entries;
  SeenBytes seen;
};

Read ReadFile(const std::string& bytes) {
  StringSource file(bytes, 3);
  VectorSink sink;
  Read read;
  read.seen = ReadCommandHistory(file, sink);
  read.entries = sink.entries;
  return read;
}

struct Written {
  std::string bytes;
  SeenBytes seen;
};

Written Write(const std::string* old_file, const SeenBytes& seen, const std::vector<std::wstring>& entries) {
  StringSink out;
  Written written;
  if (old_file) {
    StringSource file(*old_file, 5);
    written.seen = WriteCommandHistory(&file, seen, entries, out);
  } else {
    written.seen = WriteCommandHistory(nullptr, seen, entries, out);
  }
  written.bytes = out.bytes;
  return written;
}

TEST(CommandHistoryPlan, ListsEachCommandOnceByItsLastRun) {
  const std::string file = "a\r\nb\r\n\r\na\r\nml`\nx\r\nc\nb";
  const Read read = ReadFile(file);
  EXPECT_EQ(read.entries, (std::vector<std::wstring>{L"b", L"c", L"ml\u00B6x", L"a"}));
  EXPECT_EQ(read.seen.size, file.size());
  EXPECT_FALSE(read.seen.closed);
  EXPECT_TRUE(ReadFile("a\r\n").seen.closed);
  // Records that differ but hold one command list it once, by its last.
  EXPECT_EQ(ReadFile("x\xFF\r\nb\r\nx\xFE\nc\r\nb\n").entries, (std::vector<std::wstring>{L"b", L"c", L"x\uFFFD"}));
}

TEST(CommandHistoryPlan, WritesOnlyWhatTheUserChanged) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::wstring> entries;  // the list written, most recent first
    std::string written;
  };
  const Case cases[] = {
      {"one command deleted: every other record as it was, repeats and LF included",
       "a\r\nb\nhunter2\r\na\r\nhunter2\r\nc\r\n", {L"c", L"a", L"b"}, "a\r\nb\na\r\nc\r\n"},
      {"nothing changed", "a\nb\r\na\r\n", {L"a", L"b"}, "a\nb\r\na\r\n"},
      {"commands added: the list's last first", "a\r\n", {L"a", L"x", L"y\u00B6z"}, "a\r\ny`\nz\r\nx\r\n"},
      {"clear all keeps the byte-order mark", "\xEF\xBB\xBF" "a\r\nb\r\n", {}, "\xEF\xBB\xBF"},
      {"clear all without a mark empties the file", "a\r\n", {}, ""},
      {"a multi-line command deleted whole", "ml`\r\nx\r\nb\r\n", {L"b"}, "b\r\n"},
      {"bytes that are not UTF-8 kept as they were", "x\xFF\r\nd\r\n", {L"x\uFFFD"}, "x\xFF\r\n"},
      {"empty records go", "\r\na\r\n\n", {L"a"}, "a\r\n"},
      {"a last record without its line end is ended before a new one", "a\r\nb", {L"a", L"b", L"n"},
       "a\r\nb\r\nn\r\n"},
      {"a last record without its line end stays so when nothing follows", "a\r\nb", {L"b"}, "b"},
      {"a mark and a new command", "\xEF\xBB\xBF", {L"n"}, "\xEF\xBB\xBFn\r\n"},
  };
  for (const Case& c : cases) {
    const Read read = ReadFile(c.file);
    const Written written = Write(&c.file, read.seen, c.entries);
    EXPECT_EQ(written.bytes, c.written) << c.name;
    // Nothing was appended: all that was written is seen.
    EXPECT_EQ(written.seen.size, c.written.size()) << c.name;
    StringSource again(written.bytes);
    EXPECT_TRUE(BeginsWith(again, written.seen)) << c.name;
  }
}

TEST(CommandHistoryPlan, WritesTheListWhereThereIsNoFile) {
  const Written written = Write(nullptr, SeenBytes{}, {L"b", L"a"});
  EXPECT_EQ(written.bytes, "a\r\nb\r\n");
  EXPECT_TRUE(written.seen.closed);
}

TEST(CommandHistoryPlan, KeepsWhatWasAppendedAfterTheReadAtTheEnd) {
  const std::string at_read = "a\r\nsecret\r\nb\r\n";
  const Read read = ReadFile(at_read);
  // PowerShell runs two more commands, one of them the deleted one.
  const std::string grown = at_read + "secret\r\nls\r\n";
  const Written first = Write(&grown, read.seen, {L"b", L"a", L"new"});
  EXPECT_EQ(first.bytes, "a\r\nb\r\nnew\r\nsecret\r\nls\r\n");
  EXPECT_EQ(first.seen.size, std::string("a\r\nb\r\nnew\r\n").size());

  // The commands appended stay unseen at the next write too, and more
  // appended after that write follow them.
  const std::string grown_again = first.bytes + "pwd\r\n";
  const Written second = Write(&grown_again, first.seen, {L"b", L"new"});
  EXPECT_EQ(second.bytes, "b\r\nnew\r\nsecret\r\nls\r\npwd\r\n");

  // A history that was empty (no file) and that PowerShell began since.
  const std::string begun = "\xEF\xBB\xBF" "ps\r\n";
  EXPECT_EQ(Write(&begun, SeenBytes{}, {L"n"}).bytes, "\xEF\xBB\xBFn\r\nps\r\n");
}

TEST(CommandHistoryPlan, TreatsAFileChangedOtherwiseAsSeenWhole) {
  const Read read = ReadFile("a\r\nb\r\n");
  struct Case {
    const char* name;
    std::string now;
    std::string written;
  };
  const Case cases[] = {
      {"rewritten", "b\r\nz\r\na\r\n", "b\r\na\r\n"},
      {"cut short", "a\r\n", "a\r\nb\r\n"},
      {"same size, other bytes", "a\r\nc\r\n", "a\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(&c.now, read.seen, {L"a", L"b"}).bytes, c.written) << c.name;
    StringSource file(c.now);
    EXPECT_FALSE(BeginsWith(file, read.seen)) << c.name;
  }
  // A last record without its line end that PowerShell's append joined.
  const Read open = ReadFile("a\r\nb");
  const std::string joined = "a\r\nbc\r\n";
  EXPECT_EQ(Write(&joined, open.seen, {L"a", L"b"}).bytes, "a\r\nb\r\n");
}

}  // namespace
}  // namespace kestrove
