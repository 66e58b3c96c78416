// The entry list's clean-up and editing commands against a fake window.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "core/cp932.h"
#include "core/texts.h"
#include "fakes/fakes.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

using Items = std::vector<std::wstring>;

fake::Form FormWith(Items items) {
  fake::Form form;
  form.items = std::move(items);
  return form;
}

TEST(CleanUpList, DropsEmptiesAndLaterRepeatsKeepingFirstOccurrences) {
  struct Case {
    const wchar_t* name;
    Items before, after;
    bool reports_repeat;
  };
  const Case cases[] = {
      {L"repeats", {L"A", L"B", L"A", L"A"}, {L"A", L"B"}, true},
      {L"empties only", {L"A", L"", L"", L"B"}, {L"A", L"B"}, false},
      {L"five copies", {L"A", L"A", L"A", L"A", L"A"}, {L"A"}, true},
      {L"case differs", {L"abc", L"ABC"}, {L"abc", L"ABC"}, false},
      {L"trailing blank differs", {L"a", L"a "}, {L"a", L"a "}, false},
      {L"nothing to drop", {L"x", L"y"}, {L"x", L"y"}, false},
      // Text code page 932 cannot hold is compared exactly, not as "?".
      {L"differ beyond code page 932", {L"http://\uD55C.example/", L"http://\uAD6D.example/", L"\U0001F600"},
       {L"http://\uD55C.example/", L"http://\uAD6D.example/", L"\U0001F600"}, false},
      {L"repeat beyond code page 932", {L"Jos\u00E9", L"Jose", L"Jos\u00E9"}, {L"Jos\u00E9", L"Jose"}, true},
      {L"empty list", {}, {}, false},
  };
  for (const Case& c : cases) {
    fake::Form form = FormWith(c.before);
    form.edit_text = L"typed";
    form.status = L"before";
    CleanUpList(form);
    EXPECT_EQ(form.items, c.after) << c.name;
    EXPECT_EQ(form.status, c.reports_repeat ? FromCp932(text::kStatusRepeatDropped.japanese) : L"before") << c.name;
    EXPECT_EQ(form.edit_text, L"") << c.name;
    EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese)) << c.name;
  }
}

TEST(CleanUpList, KeepsTheFirstOccurrencesInOrderOfAHundredThousandEntries) {
  Items many;
  for (int i = 0; i < 100000; ++i) many.push_back(L"http://example.com/" + std::to_wstring(i % 60000));
  fake::Form form = FormWith(many);
  CleanUpList(form);
  EXPECT_EQ(form.items, Items(many.begin(), many.begin() + 60000));
  EXPECT_EQ(form.status, FromCp932(text::kStatusRepeatDropped.japanese));
}

// The clean-up of items the caller holds, and the replace that cleans up
// before it fills the box, end as the clean-up that reads the box does, and
// read nothing back.
TextBlock BlockOf(const Items& entries) {
  TextBlock block;
  for (const std::wstring& entry : entries) block.Append(entry);
  return block;
}

TEST(CleanUpList, OfHeldItemsAndReplaceCleanedUpMatchTheReadingCleanUp) {
  const Items cases[] = {
      {L"A", L"B", L"A", L"A"}, {L"A", L"", L"", L"B"}, {L"", L"A", L"A", L"a"}, {L"x", L"y"}, {L""}, {},
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Items& before = cases[index];
    fake::Form expected = FormWith({L"old"});
    expected.edit_text = L"typed";
    expected.status = L"before";
    expected.Replace(before);
    CleanUpList(expected);

    fake::Form held = FormWith(before);
    held.edit_text = L"typed";
    held.status = L"before";
    CleanUpList(held, before);
    fake::Form replaced = FormWith({L"old"});
    replaced.edit_text = L"typed";
    replaced.status = L"before";
    ReplaceCleanedUp(replaced, BlockOf(before));

    for (const fake::Form* form : {&held, &replaced}) {
      SCOPED_TRACE("case " + std::to_string(index) + (form == &held ? ", held items" : ", replaced"));
      EXPECT_EQ(form->items, expected.items);
      EXPECT_EQ(form->status, expected.status);
      EXPECT_EQ(form->edit_text, L"");
      EXPECT_EQ(form->item_reads, 0u);
    }
  }
}

TEST(CleanUpList, ReplaceCleanedUpRefusedKeepsTheCleanedEntriesBeforeAndReportsNothing) {
  fake::Form form = FormWith({L"old"});
  form.edit_text = L"typed";
  form.status = L"before";
  form.refuse_from = 2;
  EXPECT_THROW(ReplaceCleanedUp(form, BlockOf({L"", L"a", L"a", L"b", L"c"})), OutOfResourcesError);
  EXPECT_EQ(form.items, (Items{L"a", L"b"}));
  EXPECT_EQ(form.status, L"before");
  EXPECT_EQ(form.edit_text, L"typed");
}

// A list filled in batches and cleaned up from what went in ends as the
// clean-up that reads the box does; the box is read only when the entries
// may hold an empty one or a repeat, or when it was not emptied first.
TEST(CleanUpAppended, MatchesTheReadingCleanUpAndReadsOnlyWhenItMustDrop) {
  struct Case {
    Items old_items;
    bool cleared;
    std::vector<Items> batches;
    bool reads;
  };
  const Case cases[] = {
      {{L"old"}, true, {{L"A", L"B"}, {L"C"}}, false},
      {{L"old"}, true, {}, false},
      {{L"old"}, true, {{L"A", L"B"}, {L"A"}}, true},
      {{L"old"}, true, {{L"A", L""}}, true},
      {{L"old"}, true, {{std::wstring(L"\0x", 2)}}, true},
      {{L"A"}, false, {{L"A", L"B"}}, true},
      {{L"A"}, false, {}, true},
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE("case " + std::to_string(index));
    const Case& c = cases[index];
    fake::Form expected = FormWith(c.old_items);
    fake::Form filled = FormWith(c.old_items);
    AppendedEntries appended;
    for (fake::Form* form : {&expected, &filled}) {
      form->edit_text = L"typed";
      form->status = L"before";
      if (c.cleared) form->Clear();
      for (const Items& batch : c.batches) form->Append(batch);
    }
    if (c.cleared) appended.Cleared();
    for (const Items& batch : c.batches) appended.Appended(batch);
    CleanUpList(expected);
    filled.item_reads = 0;
    CleanUpAppended(filled, appended);
    EXPECT_EQ(filled.items, expected.items);
    EXPECT_EQ(filled.status, expected.status);
    EXPECT_EQ(filled.edit_text, L"");
    EXPECT_EQ(filled.item_reads != 0, c.reads);
  }
}

TEST(AddEntry, AppendsMarksAndEmptiesTheEditText) {
  fake::Form form = FormWith({L"a"});
  form.edit_text = L" b ";
  AddEntry(form);
  EXPECT_EQ(form.items, (Items{L"a", L" b "}));
  EXPECT_EQ(form.status, FromCp932(text::kStatusAddedPrefix.japanese) + L" b ");
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.edit_text, L"");
}

TEST(AddEntry, EmptyEditTextChangesNothing) {
  fake::Form form = FormWith({L"a"});
  AddEntry(form);
  EXPECT_EQ(form.items, Items{L"a"});
  EXPECT_EQ(form.status, FromCp932(text::kStatusPleaseLoad.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
}

TEST(AddEntry, RefusedFromFifteenEntriesOn) {
  for (std::size_t count : {14u, 15u, 20u}) {
    Items items;
    for (std::size_t i = 0; i < count; ++i) items.push_back(L"u" + std::to_wstring(i));
    fake::Form form = FormWith(items);
    form.edit_text = L"new";
    AddEntry(form);
    const bool added = count < 15;
    EXPECT_EQ(form.items.size(), added ? count + 1 : count) << count;
    EXPECT_EQ(form.status, added ? FromCp932(text::kStatusAddedPrefix.japanese) + L"new" : FromCp932(text::kStatusListFull.japanese))
        << count;
    EXPECT_EQ(form.caption, added ? FromCp932(text::kCaptionChanged.japanese) : FromCp932(text::kCaption.japanese)) << count;
    EXPECT_EQ(form.edit_text, L"") << count;
  }
}

TEST(AddEntry, RepeatIsDroppedAgainButMarksTheList) {
  fake::Form form = FormWith({L"a", L"b"});
  form.edit_text = L"a";
  AddEntry(form);
  EXPECT_EQ(form.items, (Items{L"a", L"b"}));
  EXPECT_EQ(form.status, FromCp932(text::kStatusRepeatDropped.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
}

TEST(AddEntry, RefusedInsertLeavesStatusCaptionAndEditText) {
  fake::Form form = FormWith({L"a"});
  form.refuse_from = 1;
  form.edit_text = L"b";
  EXPECT_THROW(AddEntry(form), OutOfResourcesError);
  EXPECT_EQ(form.items, Items{L"a"});
  EXPECT_EQ(form.status, FromCp932(text::kStatusPleaseLoad.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  EXPECT_EQ(form.edit_text, L"b");
}

TEST(DeleteSelectedEntry, NothingSelectedOnlyReports) {
  fake::Form form = FormWith({L"a"});
  form.edit_text = L"typed";
  DeleteSelectedEntry(form);
  EXPECT_EQ(form.items, Items{L"a"});
  EXPECT_EQ(form.status, FromCp932(text::kStatusNothingSelected.japanese));
  EXPECT_EQ(form.edit_text, L"typed");
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
}

TEST(DeleteSelectedEntry, RemovesTheSelectedEntryAndNamesIt) {
  struct Case {
    int index;
    Items after;
  };
  // Index 0 is an entry like any other, not "nothing selected".
  const Case cases[] = {{0, {L"b", L"c"}}, {1, {L"a", L"c"}}, {2, {L"a", L"b"}}};
  const Items before = {L"a", L"b", L"c"};
  for (const Case& c : cases) {
    fake::Form form = FormWith(before);
    form.item_index = c.index;
    form.edit_text = L"typed";
    DeleteSelectedEntry(form);
    EXPECT_EQ(form.items, c.after) << c.index;
    EXPECT_EQ(form.status, FromCp932(text::kStatusDeletedPrefix.japanese) + before[static_cast<std::size_t>(c.index)])
        << c.index;
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese)) << c.index;
    EXPECT_EQ(form.edit_text, L"") << c.index;
  }
}

TEST(ClearAllEntries, EmptyListOnlyReports) {
  fake::Form form;
  form.edit_text = L"typed";
  ClearAllEntries(form);
  EXPECT_EQ(form.status, FromCp932(text::kStatusNothingToClear.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  EXPECT_EQ(form.edit_text, L"typed");
}

TEST(ClearAllEntries, RemovesEverything) {
  fake::Form form = FormWith({L"a", L"b"});
  form.edit_text = L"typed";
  ClearAllEntries(form);
  EXPECT_TRUE(form.items.empty());
  EXPECT_EQ(form.status, FromCp932(text::kStatusAllCleared.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.edit_text, L"");
}

// A history without a limit takes any number of entries by Add.
TEST(AddEntry, WithoutALimitAddsToAnyLength) {
  Items many;
  for (int i = 0; i < 100; ++i) many.push_back(L"e" + std::to_wstring(i));
  fake::Form form = FormWith(many);
  form.SetRules({&text::kEntryWords, std::nullopt});
  form.edit_text = L"one more";
  AddEntry(form);
  EXPECT_EQ(form.items.size(), 101u);
  EXPECT_EQ(form.status, FromCp932(text::kStatusEntryAddedPrefix.japanese) + L"one more");
}

}  // namespace
}  // namespace kestrove
