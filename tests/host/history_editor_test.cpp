// The history editor on every row of the kinds table, against the fake
// registry: a write's outcomes (written, too many, changed elsewhere since the
// read, stopped at each change), and a read that meets a value of the wrong
// type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/history_editor.h"
#include "core/errors.h"
#include "fakes/fakes.h"
#include "fakes/history_files_fake.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Entries = std::vector<std::wstring>;

class HistoryEditorTest : public testing::Test {
 protected:
  HistoryEditor Editor(HistoryRow history) {
    return HistoryEditor(history, StoreContext{registry, places, [] { return std::uint64_t{0x01DC'0000'0000'0000}; }, nullptr, &files});
  }
  Entries Read(HistoryRow history) {
    VectorSink sink;
    Editor(history).Read(sink);
    return sink.entries;
  }
  static Entries Numbered(std::size_t count) {
    Entries entries;
    for (std::size_t i = 1; i <= count; ++i) entries.push_back(L"entry " + std::to_wstring(i));
    return entries;
  }

  fake::RegistryFactory registry;
  fake::RegistryData& data = registry.data;
  KeyPlaces places;
  fake::HistoryFiles files;
};

TEST_F(HistoryEditorTest, WritesWhatWasReadAndRefusesWhatAnotherProgramChanged) {
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    SCOPED_TRACE(testing::Message() << "row " << history);
    // A history kept in a file keeps what its store has not read: command_history_store_test.
    if (!KindOf(history).key_path) continue;
    ASSERT_EQ(Editor(history).Write({L"one", L"two"}, true).outcome, HistoryEditor::Outcome::Written);

    HistoryEditor mine = Editor(history);
    VectorSink sink;
    mine.Read(sink);
    EXPECT_EQ(sink.entries, (Entries{L"one", L"two"}));
    EXPECT_FALSE(mine.ChangedSinceRead());

    ASSERT_EQ(Editor(history).Write({L"theirs"}, true).outcome, HistoryEditor::Outcome::Written);
    EXPECT_TRUE(mine.ChangedSinceRead());
    EXPECT_EQ(mine.Write({L"two"}, false).outcome, HistoryEditor::Outcome::ChangedElsewhere);
    EXPECT_EQ(Read(history), Entries{L"theirs"});

    EXPECT_EQ(mine.Write({L"two"}, true).outcome, HistoryEditor::Outcome::Written);
    EXPECT_EQ(Read(history), Entries{L"two"});
    // Its own write is not another program's change.
    EXPECT_EQ(mine.Write({L"two", L"three"}, false).outcome, HistoryEditor::Outcome::Written);
    EXPECT_EQ(Read(history), (Entries{L"two", L"three"}));
    EXPECT_EQ(data.open_objects, 0);
  }
}

TEST_F(HistoryEditorTest, AListLongerThanTheFormatHoldsIsNotWritten) {
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    SCOPED_TRACE(testing::Message() << "row " << history);
    HistoryEditor editor = Editor(history);
    ASSERT_EQ(editor.Write({L"kept"}, true).outcome, HistoryEditor::Outcome::Written);
    const auto most = editor.MaxEntries();
    if (!most) {
      EXPECT_EQ(editor.Write(Numbered(100), false).outcome, HistoryEditor::Outcome::Written);
      continue;
    }
    EXPECT_EQ(editor.Write(Numbered(*most + 1), true).outcome, HistoryEditor::Outcome::TooManyEntries);
    EXPECT_EQ(Read(history), Entries{L"kept"});
    EXPECT_EQ(editor.Write(Numbered(*most), false).outcome, HistoryEditor::Outcome::Written);
    EXPECT_EQ(Read(history), Numbered(*most));
  }
}

// Stopped after each change in turn: the error is the outcome, and what the
// editor did write is its own change, so the next write needs no question.
TEST_F(HistoryEditorTest, AWriteStoppedAtEachChangeIsAnErrorOfItsOwn) {
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    // A history kept in a file: its stopped and refused writes are the command history's own tests.
    if (!KindOf(history).key_path) continue;
    for (int changes = 0;; ++changes) {
      SCOPED_TRACE(testing::Message() << "row " << history << ", stopped after " << changes << " changes");
      data.changes_left.reset();
      HistoryEditor editor = Editor(history);
      ASSERT_EQ(editor.Write({L"a", L"b", L"c"}, true).outcome, HistoryEditor::Outcome::Written);
      VectorSink sink;
      editor.Read(sink);
      data.changes_left = changes;
      const HistoryEditor::WriteResult result = editor.Write({L"c", L"d"}, false);
      data.changes_left.reset();
      if (result.outcome == HistoryEditor::Outcome::Written) {
        EXPECT_EQ(Read(history), (Entries{L"c", L"d"}));
        break;
      }
      ASSERT_EQ(result.outcome, HistoryEditor::Outcome::Error);
      EXPECT_THROW(std::rethrow_exception(result.error), fake::RegistryData::Killed);
      EXPECT_FALSE(editor.ChangedSinceRead());
      EXPECT_EQ(editor.Write({L"c", L"d"}, false).outcome, HistoryEditor::Outcome::Written);
      EXPECT_EQ(Read(history), (Entries{L"c", L"d"}));
      ASSERT_LT(changes, 200) << "the write never completes";
    }
  }
}

// The first value of every format (url1, a with MRUList, MRU0) refused, or of
// another type than text.
TEST_F(HistoryEditorTest, ARefusedValueAndAValueOfTheWrongTypeAreErrors) {
  const std::vector<std::wstring> first_values = {L"url1", L"a", L"MRU0"};
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    // A history kept in a file: its stopped and refused writes are the command history's own tests.
    if (!KindOf(history).key_path) continue;
    SCOPED_TRACE(testing::Message() << "row " << history);
    data.keys.clear();
    data.failing_values = {first_values.begin(), first_values.end()};
    const HistoryEditor::WriteResult result = Editor(history).Write({L"x"}, true);
    data.failing_values.clear();
    ASSERT_EQ(result.outcome, HistoryEditor::Outcome::Error);
    try {
      std::rethrow_exception(result.error);
    } catch (const RegistryError& error) {
      const auto named = [&](const std::wstring& value) {
        return error.Message() == FormatText(text::kErrorCannotSetValue, value);
      };
      EXPECT_TRUE(std::any_of(first_values.begin(), first_values.end(), named));
    }

    const std::wstring key = fake::RegistryData::Path(RootKey::CurrentUser, KindOf(history).key_path);
    for (const std::wstring& value : first_values) data.SetRaw(key, value, fake::RegistryData::kDword, {1, 0, 0, 0});
    data.SetString(key, L"MRUList", L"a");
    VectorSink sink;
    EXPECT_THROW(Editor(history).Read(sink), RegistryError);
  }
}

}  // namespace
}  // namespace kestrove
