// The editing commands through the real buttons: the address box's list, the
// status sentence and the changed marker each leaves. None writes the registry.
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

// No entry repeats another. In code page 932 the character 表 is the bytes 95 5C, whose second byte
// is also the code of the backslash, so code that handles the text byte by byte could damage the
// second address.
const Urls kHistory = {"http://www.example.jp/", Utf8(L"https://ja.wikipedia.org/wiki/表示"), "http://b.example/"};

class ListTest : public KestroveTest {
 protected:
  // Starts with kHistory in the registry and checks the start-up state.
  MainForm StartWithHistory(const Urls& history = kHistory) {
    // The history has to be in the registry before the program starts, since the list is checked
    // right after start-up with no reload.
    SeedHistory(history);
    MainForm form = StartAndWaitForMain();
    EXPECT_EQ(form.Urls(), history);
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
    return form;
  }

  // The registry still holds what the test seeded.
  void ExpectHistoryUntouched(const Urls& history = kHistory) {
    // Compares all values of the key, so an extra or missing one fails as well as a changed one.
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(history));
  }
};

TEST_F(ListTest, AddAppendsTheEditTextAndMarksTheList) {
  MainForm form = StartWithHistory();
  const std::string url = Utf8(L" http://新しい.example/パス ");  // kept byte for byte, blanks included
  form.SetEditText(url);
  form.ClickButton(id::kAddButton);

  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + url);
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  Urls expected = kHistory;
  expected.push_back(url);
  EXPECT_EQ(form.Urls(), expected);
  EXPECT_EQ(form.EditText(), "");
  ExpectHistoryUntouched();
}

TEST_F(ListTest, AddOfARepeatLeavesTheListAndReportsIt) {
  MainForm form = StartWithHistory();
  form.SetEditText("http://b.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRepeatDropped.japanese));
  // A repeat sets the changed marker even though the list stays the same, unlike an empty edit
  // text, which leaves the caption alone.
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.Urls(), kHistory);
  EXPECT_EQ(form.EditText(), "");

  // Letter case makes a different address.
  form.SetEditText("HTTP://B.EXAMPLE/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + "HTTP://B.EXAMPLE/");
  EXPECT_EQ(form.Urls().size(), kHistory.size() + 1);
}

TEST_F(ListTest, AddWithAnEmptyEditTextDoesNothing) {
  MainForm form = StartWithHistory();
  form.ClickButton(id::kAddButton);
  // The start-up sentence is still there, so the command ended without reporting anything.
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_EQ(form.Urls(), kHistory);
}

TEST_F(ListTest, AddIsRefusedFromFifteenEntries) {
  Urls history;
  // With 14 entries there is room for one more: the first add makes 15, and the second finds 15
  // and is refused.
  for (int i = 1; i <= 14; ++i) history.push_back("http://site" + std::to_string(i) + ".example/");
  MainForm form = StartWithHistory(history);

  form.SetEditText("http://fifteenth.example/");
  form.ClickButton(id::kAddButton);
  history.push_back("http://fifteenth.example/");
  EXPECT_EQ(form.Urls(), history);

  form.SetEditText("http://sixteenth.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusListFull.japanese));
  EXPECT_EQ(form.Urls(), history);
  EXPECT_EQ(form.EditText(), "");  // the typed text is gone all the same
}

TEST_F(ListTest, DeleteRemovesTheSelectedEntry) {
  MainForm form = StartWithHistory();
  // The index counts from 0, so this picks kHistory[1] and leaves the first and third entries.
  form.SelectUrl(1);
  form.ClickButton(id::kDeleteButton);

  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusDeletedPrefix.japanese) + kHistory[1]);
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.Urls(), (Urls{kHistory[0], kHistory[2]}));
  EXPECT_EQ(form.EditText(), "");
  ExpectHistoryUntouched();
}

TEST_F(ListTest, DeleteWithNothingSelectedKeepsTheEditText) {
  MainForm form = StartWithHistory();
  form.SetEditText("typed");
  // -1 means no list entry is selected. Were typing to select one, the click would delete it and
  // the test would exercise the wrong case.
  ASSERT_EQ(form.Selection(), -1);
  form.ClickButton(id::kDeleteButton);

  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusNothingSelected.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_EQ(form.Urls(), kHistory);
  // The text survives here, while a delete that removes an entry leaves the edit field empty.
  EXPECT_EQ(form.EditText(), "typed");
}

TEST_F(ListTest, ClearAllEmptiesTheListOnce) {
  MainForm form = StartWithHistory();
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAllCleared.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.Urls(), Urls{});
  // Clearing empties only the list in the window; the stored values wait for a write.
  ExpectHistoryUntouched();

  // A second press finds nothing to clear and leaves the marker as it is.
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusNothingToClear.japanese));
  // The marker was already set by the first press, so this shows only that it is not removed. The
  // test below covers a press that starts without the marker.
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
}

TEST_F(ListTest, ClearAllOnAnEmptyListKeepsTheCaption) {
  // The braces pass an empty list explicitly; leaving the argument out would seed kHistory.
  MainForm form = StartWithHistory({});
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusNothingToClear.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
}

}  // namespace
}  // namespace kestrove::e2e
