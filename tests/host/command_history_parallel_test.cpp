// PowerShell's history read and written by a crew of threads, its file cut
// into small blocks and pieces, against the same read and write on one
// thread with the file in one piece: the cuts fall on every byte of the
// awkward places in turn.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/history_files_fake.h"
#include "stores/command_history_plan.h"
#include "stores/work_crew.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using fake::StringSink;
using fake::StringSource;

constexpr StreamShape kOneThread = {0, 1 << 20};

struct Written {
  std::string bytes;
  SeenBytes seen;
  bool operator==(const Written& other) const {
    return bytes == other.bytes && seen.size == other.seen.size && seen.hash == other.seen.hash &&
           seen.closed == other.seen.closed;
  }
};

struct Outcome {
  std::vector<std::wstring> entries;
  SeenBytes seen;
  // After the most recent command is deleted and one added: of the file as
  // read; of the file with records appended since; of the file changed
  // otherwise since; and of the file where the read found none.
  Written as_read, grown, changed, unseen;
};

Written WriteOver(const std::string& old_file, const SeenBytes& seen, const std::vector<std::wstring>& entries,
                  const StreamShape& shape, std::size_t step) {
  StringSource file(old_file, step);
  StringSink out;
  Written written;
  written.seen = WriteCommandHistory(&file, seen, entries, out, shape);
  written.bytes = out.bytes;
  return written;
}

Outcome ReadAndWrite(const std::string& file, const StreamShape& shape, std::size_t step) {
  Outcome outcome;
  StringSource source(file, step);
  VectorSink sink;
  outcome.seen = ReadCommandHistory(source, sink, shape);
  outcome.entries = sink.entries;
  std::vector<std::wstring> edited = sink.entries;
  if (!edited.empty()) edited.erase(edited.begin());
  edited.push_back(L"added");
  outcome.as_read = WriteOver(file, outcome.seen, edited, shape, step);
  outcome.grown = WriteOver(file + "\nappended`\r\nsince\r\nadded\n", outcome.seen, edited, shape, step);
  outcome.changed = WriteOver("x" + file.substr(std::min<std::size_t>(file.size(), 4)), outcome.seen, edited, shape, step);
  outcome.unseen = WriteOver(file, SeenBytes{}, edited, shape, step);
  return outcome;
}

// `unit` a few times over, each time with a number of its own in it at `#`,
// and with repeats of the first ones between: distinct records and repeats
// that the cuts fall between and into.
std::string Repeated(const std::string& unit, int times) {
  std::string file;
  for (int i = 0; i < times; ++i) {
    std::string copy = unit;
    const std::size_t mark = copy.find('#');
    if (mark != std::string::npos) copy.replace(mark, 1, std::to_string(i % 4));
    file += copy;
  }
  return file;
}

TEST(CommandHistoryParallel, ReadsAndWritesAsOneThreadDoesWhereverTheCutsFall) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"backtick line ends", Repeated("if (#) {`\r\n  ls`\n}\r\nx#`\n\r\n", 6)},
      {"CR LF, LF alone and empty records", Repeated("a#\r\n\r\n\nb#\n\r\r\n", 8)},
      {"a backtick before CR CR LF ends nothing but its line", Repeated("q#`\r\r\nr\r\n", 8)},
      {"bytes that are not UTF-8", Repeated("\xFF#\xE3\x81\r\n\xF0\x9F\x98`\n\x80\r\n", 6)},
      {"a byte-order mark", "\xEF\xBB\xBF" + Repeated("m#\r\n`\r\n\r\n", 8)},
      {"a byte-order mark alone", "\xEF\xBB\xBF"},
      {"two bytes of a mark", "\xEF\xBB"},
      {"the same command by several records", Repeated("s\r\ns\ns\xFF\r\ns\xFE\n", 6)},
      {"a last record left open after a backtick", Repeated("o#\r\n", 6) + "open`\r\n"},
      {"a last record without its line end", Repeated("e#\n", 6) + "tail"},
      {"one long record", "long`\n" + std::string(300, 'x') + "`\r\n" + std::string(200, 'y') + "\r\nz\r\n"},
  };
  for (const Case& c : cases) {
    const Outcome one = ReadAndWrite(c.file, kOneThread, c.file.size() + 1);
    for (const std::size_t helpers : {std::size_t{1}, std::size_t{3}}) {
      for (std::size_t piece_bytes = 1; piece_bytes <= 9; ++piece_bytes) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{7}, c.file.size() + 1}) {
          const Outcome crew = ReadAndWrite(c.file, {helpers, piece_bytes}, step);
          const std::string where = std::string(c.name) + ", " + std::to_string(helpers) + " helpers, pieces of " +
                                    std::to_string(piece_bytes) + ", reads of " + std::to_string(step);
          EXPECT_EQ(crew.entries, one.entries) << where;
          EXPECT_EQ(crew.seen.size, one.seen.size) << where;
          EXPECT_EQ(crew.seen.hash, one.seen.hash) << where;
          EXPECT_EQ(crew.seen.closed, one.seen.closed) << where;
          EXPECT_TRUE(crew.as_read == one.as_read) << where;
          EXPECT_TRUE(crew.grown == one.grown) << where;
          EXPECT_TRUE(crew.changed == one.changed) << where;
          EXPECT_TRUE(crew.unseen == one.unseen) << where;
        }
      }
    }
  }
}

// Hands back its bytes, then fails the read after them.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (at_ == bytes_.size()) throw std::bad_alloc();
    const std::size_t got = std::min({size, step_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, got, buffer);
    at_ += got;
    return got;
  }

 private:
  std::string bytes_;
  std::size_t step_;
  std::size_t at_ = 0;
};

TEST(CommandHistoryParallel, AReadThatFailsWhileTheCrewWorksFailsTheWhole) {
  // The failing read is one that comes while the crew looks at a block.
  const std::string file = Repeated("cmd#\r\n", 40);
  VectorSink sink;
  FailingSource read(file, 16);
  EXPECT_THROW(ReadCommandHistory(read, sink, {3, 8}), std::bad_alloc);
  EXPECT_TRUE(sink.entries.empty());
  StringSink out;
  FailingSource old_file(file, 16);
  EXPECT_THROW(WriteCommandHistory(&old_file, SeenBytes{file.size(), 0, true}, {L"cmd1"}, out, {3, 8}),
               std::bad_alloc);
}

TEST(WorkCrew, RunsEachShareOnceAStepAndHandsOnWhatOneThrew) {
  for (const std::size_t helpers : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
    WorkCrew crew(helpers);
    ASSERT_EQ(crew.Size(), helpers == 0 ? 1u : helpers);
    std::vector<std::atomic<int>> runs(crew.Size());
    const std::function<void(std::size_t)> count = [&](std::size_t i) { ++runs[i]; };
    for (int step = 0; step < 50; ++step) {
      crew.Start(count, step % 2 == 0 ? crew.Size() : 1);
      crew.Wait();
    }
    EXPECT_EQ(runs[0].load(), 50) << helpers << " helpers";
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 25) << helpers << " helpers, share " << i;

    const std::function<void(std::size_t)> fail = [&](std::size_t i) {
      if (i + 1 == crew.Size()) throw std::runtime_error("share failed");
    };
    crew.Start(fail, crew.Size());
    EXPECT_THROW(crew.Wait(), std::runtime_error) << helpers << " helpers";
    // The crew goes on after a failed step.
    crew.Start(count, 1);
    crew.Wait();
    EXPECT_EQ(runs[0].load(), 51) << helpers << " helpers";
  }
}

}  // namespace
}  // namespace kestrove
