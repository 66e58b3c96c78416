// The URL list's clean-up and editing commands against a fake window.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "fakes.h"
#include "list/url_list.h"

namespace kestrove {
namespace {

using Items = std::vector<std::string>;

// Checks the clean-up of the list and the add, delete and clear commands by running each on a form
// and comparing its items, status, caption and edit text. Each test builds its own form, so no
// state passes from one to the next. Adding runs the clean-up as its last part, so a repeat is
// handled there and not by AddUrl itself. The changed caption marks the list as edited; the
// clean-up alone does not set it, while a successful add, delete or clear does.
fake::Form FormWith(Items items) {
  fake::Form form;
  form.items = std::move(items);
  return form;
}

TEST(CleanUpList, DropsEmptiesAndLaterRepeatsKeepingFirstOccurrences) {
  struct Case {
    const char* name;
    Items before, after;
    bool reports_repeat;
  };
  const Case cases[] = {
      {"repeats", {"A", "B", "A", "A"}, {"A", "B"}, true},
      {"empties only", {"A", "", "", "B"}, {"A", "B"}, false},
      {"five copies", {"A", "A", "A", "A", "A"}, {"A"}, true},
      {"case differs", {"abc", "ABC"}, {"abc", "ABC"}, false},
      {"trailing blank differs", {"a", "a "}, {"a", "a "}, false},
      {"nothing to drop", {"x", "y"}, {"x", "y"}, false},
      {"empty list", {}, {}, false},
  };
  for (const Case& c : cases) {
    fake::Form form = FormWith(c.before);
    form.edit_text = "typed";
    form.status = "before";
    CleanUpList(form);
    EXPECT_EQ(form.items, c.after) << c.name;
    EXPECT_EQ(form.status, c.reports_repeat ? text::kStatusRepeatDropped : "before") << c.name;
    EXPECT_EQ(form.edit_text, "") << c.name;
    EXPECT_EQ(form.caption, text::kCaption) << c.name;
  }
}

TEST(CleanUpList, IsLinearOnAHundredThousandEntries) {
  Items many;
  for (int i = 0; i < 100000; ++i) many.push_back("http://example.com/" + std::to_string(i % 60000));
  fake::Form form = FormWith(many);
  CleanUpList(form);
  ASSERT_EQ(form.items.size(), 60000u);
  EXPECT_EQ(form.items.back(), "http://example.com/59999");
}

TEST(AddUrl, AppendsMarksAndEmptiesTheEditText) {
  fake::Form form = FormWith({"a"});
  form.edit_text = " b ";
  AddUrl(form);
  EXPECT_EQ(form.items, (Items{"a", " b "}));
  EXPECT_EQ(form.status, std::string(text::kStatusAddedPrefix) + " b ");
  EXPECT_EQ(form.caption, text::kCaptionChanged);
  EXPECT_EQ(form.edit_text, "");
}

TEST(AddUrl, EmptyEditTextChangesNothing) {
  fake::Form form = FormWith({"a"});
  AddUrl(form);
  EXPECT_EQ(form.items, Items{"a"});
  EXPECT_EQ(form.status, text::kStatusPleaseLoad);
  EXPECT_EQ(form.caption, text::kCaption);
}

TEST(AddUrl, RefusedFromFifteenEntriesOn) {
  for (std::size_t count : {14u, 15u, 20u}) {
    Items items;
    for (std::size_t i = 0; i < count; ++i) items.push_back("u" + std::to_string(i));
    fake::Form form = FormWith(items);
    form.edit_text = "new";
    AddUrl(form);
    const bool added = count < 15;
    EXPECT_EQ(form.items.size(), added ? count + 1 : count) << count;
    EXPECT_EQ(form.status, added ? std::string(text::kStatusAddedPrefix) + "new" : text::kStatusListFull) << count;
    EXPECT_EQ(form.caption, added ? text::kCaptionChanged : text::kCaption) << count;
    EXPECT_EQ(form.edit_text, "") << count;
  }
}

TEST(AddUrl, RepeatIsDroppedAgainButMarksTheList) {
  fake::Form form = FormWith({"a", "b"});
  form.edit_text = "a";
  AddUrl(form);
  EXPECT_EQ(form.items, (Items{"a", "b"}));
  EXPECT_EQ(form.status, text::kStatusRepeatDropped);
  EXPECT_EQ(form.caption, text::kCaptionChanged);
}

TEST(AddUrl, RefusedInsertLeavesStatusCaptionAndEditText) {
  fake::Form form = FormWith({"a"});
  form.refuse_from = 1;
  form.edit_text = "b";
  EXPECT_THROW(AddUrl(form), EOutOfResources);
  EXPECT_EQ(form.items, Items{"a"});
  EXPECT_EQ(form.status, text::kStatusPleaseLoad);
  EXPECT_EQ(form.caption, text::kCaption);
  EXPECT_EQ(form.edit_text, "b");
}

TEST(DeleteSelectedUrl, NothingSelectedOnlyReports) {
  fake::Form form = FormWith({"a"});
  form.edit_text = "typed";
  DeleteSelectedUrl(form);
  EXPECT_EQ(form.items, Items{"a"});
  EXPECT_EQ(form.status, text::kStatusNothingSelected);
  EXPECT_EQ(form.edit_text, "typed");
  EXPECT_EQ(form.caption, text::kCaption);
}

TEST(DeleteSelectedUrl, RemovesTheSelectedEntryAndNamesIt) {
  fake::Form form = FormWith({"a", "b", "c"});
  form.item_index = 1;
  DeleteSelectedUrl(form);
  EXPECT_EQ(form.items, (Items{"a", "c"}));
  EXPECT_EQ(form.status, std::string(text::kStatusDeletedPrefix) + "b");
  EXPECT_EQ(form.caption, text::kCaptionChanged);
  EXPECT_EQ(form.edit_text, "");
}

TEST(ClearAllUrls, EmptyListOnlyReports) {
  fake::Form form;
  form.edit_text = "typed";
  ClearAllUrls(form);
  EXPECT_EQ(form.status, text::kStatusNothingToClear);
  EXPECT_EQ(form.caption, text::kCaption);
  EXPECT_EQ(form.edit_text, "typed");
}

TEST(ClearAllUrls, RemovesEverything) {
  fake::Form form = FormWith({"a", "b"});
  form.edit_text = "typed";
  ClearAllUrls(form);
  EXPECT_TRUE(form.items.empty());
  EXPECT_EQ(form.status, text::kStatusAllCleared);
  EXPECT_EQ(form.caption, text::kCaptionChanged);
  EXPECT_EQ(form.edit_text, "");
}

}  // namespace
}  // namespace kestrove
