// The undo command as the window runs it: a step recorded before every
// command that may change the list, nothing to undo after a reload, and after
// a write one step back to the history as it was. Each case is a sequence of
// commands on the browser's history (A, B) against the fake registry and window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/command_fixture.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

using Items = std::vector<std::wstring>;
using Data = fake::RegistryData;

constexpr wchar_t kListFile[] = L"C:\\lists\\my.ul";

std::wstring Japanese(const text::Text& text) { return FromCp932(text.japanese); }

class UndoTest : public fake::CommandFixture {
 protected:
  void SetUp() override {
    Seed({L"A", L"B"});
    profiles.data.files[kListFile] = {{L"URLs", {{L"url1", L"X"}, {L"url2", L"Y"}}}};
    commands.Start();
  }
  void Seed(const Items& items) {
    auto& values = data.keys[kUrls];
    values.clear();
    for (std::size_t i = 0; i < items.size(); ++i) values[L"url" + std::to_wstring(i + 1)] = Data::Sz(items[i]);
  }
  Items HistoryRow() const {
    Items items;
    const auto& values = data.keys.at(kUrls);
    for (std::size_t i = 1; values.contains(L"url" + std::to_wstring(i)); ++i) {
      const Data::Value& value = values.at(L"url" + std::to_wstring(i));
      items.emplace_back(reinterpret_cast<const char16_t*>(value.data.data()),
                         reinterpret_cast<const char16_t*>(value.data.data()) + value.data.size() / 2 - 1);
    }
    return items;
  }

  // One command as the window runs it, written as in the cases below:
  // "add X", "delete N", "nothing-selected", "clear", "open", "write",
  // "reload", "undo", "other-program" (the history changes behind the list).
  void Run(const std::string& step) {
    std::istringstream in(step);
    std::string verb, argument;
    in >> verb >> argument;
    if (verb == "add") {
      commands.RecordUndo();
      form.edit_text = std::wstring(argument.begin(), argument.end());
      AddEntry(form);
    } else if (verb == "delete" || verb == "nothing-selected") {
      commands.RecordUndo();
      form.item_index = verb == "delete" ? std::stoi(argument) : -1;
      commands.DeleteSelected();
    } else if (verb == "clear") {
      commands.RecordUndo();
      commands.ClearAll();
    } else if (verb == "open") {
      commands.RecordUndo();
      commands.OpenListFile(kListFile);
    } else if (verb == "write") {
      ASSERT_TRUE(commands.Write());
    } else if (verb == "reload") {
      commands.Reload();
    } else if (verb == "undo") {
      commands.Undo();
    } else if (verb == "other-program") {
      Seed({L"Z"});
      ++data.clock;
      data.Touch(kUrls);
    } else {
      FAIL() << "unknown step " << step;
    }
  }

  const std::wstring kUrls = Key(name::kTypedUrlsKey);
};

TEST_F(UndoTest, SequencesOfCommands) {
  struct Case {
    std::vector<std::string> steps;
    Items list;
    bool changed;
    Items history;  // the registry's browser history afterwards
    bool can_undo;
  };
  const Items ab = {L"A", L"B"};
  const Case cases[] = {
      {{}, ab, false, ab, false},
      {{"add C", "undo"}, ab, false, ab, false},
      {{"delete 0", "undo"}, ab, false, ab, false},
      {{"clear", "undo"}, ab, false, ab, false},
      {{"open", "undo"}, ab, false, ab, false},
      // One step at a time, back to the last read; then nothing is left.
      {{"add C", "delete 0", "undo"}, {L"A", L"B", L"C"}, true, ab, true},
      {{"add C", "delete 0", "undo", "undo"}, ab, false, ab, false},
      {{"add C", "delete 0", "undo", "undo", "undo"}, ab, false, ab, false},
      {{"add C", "open", "undo"}, {L"A", L"B", L"C"}, true, ab, true},
      // A command that changed nothing is no step of its own.
      {{"add C", "nothing-selected", "undo"}, ab, false, ab, false},
      {{"add C", "add C", "undo"}, ab, false, ab, false},
      // An undo is not a step: a second undo goes further back, never forward.
      {{"add C", "add D", "undo", "undo"}, ab, false, ab, false},
      // A repeat changes only the marker, and undo takes the marker back.
      {{"add A", "undo"}, ab, false, ab, false},
      // A reload leaves nothing to undo.
      {{"add C", "reload", "undo"}, ab, false, ab, false},
      // After a write: the history as it was, marked changed; writing it
      // again puts the old history back, and the next undo the written one.
      {{"delete 0", "write"}, {L"B"}, false, {L"B"}, true},
      {{"delete 0", "write", "undo"}, ab, true, {L"B"}, false},
      {{"delete 0", "add C", "write", "undo"}, ab, true, {L"B", L"C"}, false},
      {{"delete 0", "write", "undo", "write"}, ab, false, ab, true},
      {{"delete 0", "write", "undo", "write", "undo"}, {L"B"}, true, ab, false},
      {{"clear", "write", "undo", "write"}, ab, false, ab, true},
      // A write of the list as read leaves nothing to undo.
      {{"write"}, ab, false, ab, false},
      {{"add C", "undo", "write"}, ab, false, ab, false},
      // The step after a write is the list as last read or written here:
      // another program's change, which the write overwrote, is not known.
      {{"add C", "other-program", "write", "undo"}, ab, true, {L"A", L"B", L"C"}, false},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& step : c.steps) name += step + "; ";
    SCOPED_TRACE(name);
    Seed({L"A", L"B"});
    form.Reset();
    commands.Reload();
    for (const std::string& step : c.steps) Run(step);
    EXPECT_EQ(form.items, c.list);
    EXPECT_EQ(IsMarkedChanged(form), c.changed);
    EXPECT_EQ(HistoryRow(), c.history);
    EXPECT_EQ(commands.CanUndo(), c.can_undo);
  }
}

TEST_F(UndoTest, AnUndoReportsAndEmptiesTheEditText) {
  Run("delete 1");
  form.edit_text = L"typed";
  form.item_index = -1;
  Run("undo");
  EXPECT_EQ(form.items, (Items{L"A", L"B"}));
  EXPECT_EQ(form.status, Japanese(text::kStatusUndone));
  EXPECT_EQ(form.edit_text, L"");
  // With nothing to undo nothing changes, the status line included.
  form.status = L"before";
  form.edit_text = L"typed";
  Run("undo");
  EXPECT_EQ(form.status, L"before");
  EXPECT_EQ(form.edit_text, L"typed");
}

// The steps belong to the history shown: switching reloads, and nothing of
// the other history's list can come back.
TEST_F(UndoTest, SwitchingHistoriesLeavesNothingToUndo) {
  Run("add C");
  form.switch_answer = QuestionAnswer::No;
  commands.SwitchHistory(*HistoryNamed(L"Explorer"));
  EXPECT_FALSE(commands.CanUndo());
  Run("undo");
  EXPECT_EQ(form.items, Items{});
}

}  // namespace
}  // namespace kestrove
