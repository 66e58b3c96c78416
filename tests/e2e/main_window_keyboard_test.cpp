// The main window at the keyboard: the first focus and the Tab order, Enter in
// the address box and on a focused button, Enter and Escape with the drop-down
// list open, Escape elsewhere, and completion of typed addresses from the list
// (at the end of the text only, and never kept selected by Backspace).
#include <windows.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

const Urls kHistory = {"http://www.example.jp/", "HTTP://Upper.example/", "https://ja.wikipedia.org/"};

// The control that has the focus; the address box's edit field counts as the box.
HWND FocusedControl(const MainForm& form) {
  HWND focus = FocusedWindow(form.Hwnd());
  HWND combo = form.Item(id::kAddressBox);
  return focus && GetParent(focus) == combo ? combo : focus;
}

bool DroppedDown(const MainForm& form) {
  return SendMessageA(form.Item(id::kAddressBox), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

// The address box's selected text, as [start, end) in characters.
std::pair<int, int> EditSelection(const MainForm& form) {
  const auto packed = static_cast<DWORD>(SendMessageA(form.Item(id::kAddressBox), CB_GETEDITSEL, 0, 0));
  return {LOWORD(packed), HIWORD(packed)};
}

// No entry selected and the edit text empty.
void ClearAddressBox(const MainForm& form) {
  SendMessageA(form.Item(id::kAddressBox), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ASSERT_EQ(form.EditText(), "");
  ASSERT_EQ(form.Selection(), -1);
}

class MainWindowKeyboardTest : public KestroveTest {
 protected:
  MainForm StartWithHistory(const Urls& history = kHistory) {
    SeedHistory(history);
    MainForm form = StartAndWaitForMain();
    BringToFront(form.Hwnd());
    WaitUntil([&] { return FocusedControl(form) == form.Item(id::kAddressBox); }, "the focus in the address box");
    return form;
  }

  // Nothing ran: list, edit text, status line and caption as before.
  static void ExpectUnchanged(const MainForm& form, const Urls& urls, const std::string& edit_text) {
    EXPECT_EQ(form.Urls(), urls);
    EXPECT_EQ(form.EditText(), edit_text);
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  }
};

TEST_F(MainWindowKeyboardTest, FocusStartsInTheAddressBoxAndTabFollowsTheOrder) {
  const MainForm form = StartWithHistory();
  const int order[] = {id::kAddressBox, id::kWriteButton, id::kReloadButton, id::kDeleteButton,
                       id::kAddButton,   id::kClearButton, id::kClearAtLogOnBox};
  constexpr int n = static_cast<int>(std::size(order));

  for (int step = 1; step <= n; ++step) {  // forward, wrapping to the start
    SCOPED_TRACE("Tab " + std::to_string(step));
    PressKey(form.Hwnd(), VK_TAB);
    EXPECT_EQ(FocusedControl(form), form.Item(order[step % n]));
  }
  for (int step = 1; step <= n; ++step) {  // back, wrapping to the end
    SCOPED_TRACE("Shift+Tab " + std::to_string(step));
    PressKey(form.Hwnd(), VK_TAB, {VK_SHIFT});
    EXPECT_EQ(FocusedControl(form), form.Item(order[(n - step) % n]));
  }
}

TEST_F(MainWindowKeyboardTest, EnterInTheAddressBoxAddsButNotWithShiftOrCtrl) {
  const MainForm form = StartWithHistory();
  TypeText(form.Hwnd(), "typed.example");  // no entry begins with "t": nothing completed
  for (const WORD modifier : {VK_SHIFT, VK_CONTROL}) {
    SCOPED_TRACE(modifier == VK_SHIFT ? "Shift+Enter" : "Ctrl+Enter");
    PressKey(form.Hwnd(), VK_RETURN, {modifier});
    ExpectUnchanged(form, kHistory, "typed.example");
  }

  PressKey(form.Hwnd(), VK_RETURN);
  Urls expected = kHistory;
  expected.push_back("typed.example");
  EXPECT_EQ(form.Urls(), expected);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + "typed.example");
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.EditText(), "");
}

TEST_F(MainWindowKeyboardTest, EnterOnAFocusedButtonPressesThatButton) {
  const MainForm form = StartWithHistory();
  form.SetEditText("not added");
  for (int i = 0; i < 3; ++i) PressKey(form.Hwnd(), VK_TAB);
  ASSERT_EQ(FocusedControl(form), form.Item(id::kDeleteButton));

  // Delete with nothing selected: refused, the edit text stays.
  PressKey(form.Hwnd(), VK_RETURN);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusNothingSelected.japanese));
  EXPECT_EQ(form.Urls(), kHistory);
  EXPECT_EQ(form.EditText(), "not added");

  // With an entry picked, Enter deletes it.
  form.SelectUrl(1);
  ASSERT_EQ(FocusedControl(form), form.Item(id::kDeleteButton));
  PressKey(form.Hwnd(), VK_RETURN);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusDeletedPrefix.japanese) + kHistory[1]);
  EXPECT_EQ(form.Urls(), (Urls{kHistory[0], kHistory[2]}));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
}

TEST_F(MainWindowKeyboardTest, EnterAndEscapeWithTheListOpenOnlyCloseIt) {
  const MainForm form = StartWithHistory();
  TypeText(form.Hwnd(), "typed");
  for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    PressKey(form.Hwnd(), VK_F4);  // opens the list
    ASSERT_TRUE(DroppedDown(form));
    PressKey(form.Hwnd(), key);
    EXPECT_FALSE(DroppedDown(form));
    EXPECT_TRUE(IsVisible(form.Hwnd()));
    EXPECT_EQ(form.Urls(), kHistory);
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  }
}

TEST_F(MainWindowKeyboardTest, EscapeDoesNothingToTheWindow) {
  const MainForm form = StartWithHistory();
  TypeText(form.Hwnd(), "typed");
  PressKey(form.Hwnd(), VK_ESCAPE);  // in the address box
  ExpectUnchanged(form, kHistory, "typed");
  PressKey(form.Hwnd(), VK_TAB);
  PressKey(form.Hwnd(), VK_ESCAPE);  // on a button
  ExpectUnchanged(form, kHistory, "typed");
  EXPECT_EQ(FocusedControl(form), form.Item(id::kWriteButton));
  EXPECT_TRUE(IsVisible(form.Hwnd()));
  EXPECT_TRUE(IsEnabled(form.Hwnd()));
  EXPECT_TRUE(app().Running());
}

TEST_F(MainWindowKeyboardTest, TypingCompletesFromTheFirstEntryThatBeginsWithIt) {
  struct Case {
    const char* typed;
    const char* completed;  // the edit text afterwards; the part after `typed` is selected
    int selection;          // the address box's selected index
  };
  const Case cases[] = {
      {"http://w", "http://www.example.jp/", 0},
      // Letter case is ignored in the search and kept in the typed part; the
      // first entry in list order wins over one that matches the case.
      {"HTTP://", "HTTP://www.example.jp/", 0},
      {"HTTP://U", "HTTP://Upper.example/", 1},
      {"https://ja", "https://ja.wikipedia.org/", 2},
      {"ftp://", "ftp://", -1},  // nothing begins with it: just typed
  };
  const MainForm form = StartWithHistory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClearAddressBox(form);
    TypeText(form.Hwnd(), c.typed);
    EXPECT_EQ(form.EditText(), c.completed);
    const int typed = static_cast<int>(std::string(c.typed).size());
    EXPECT_EQ(EditSelection(form), std::make_pair(typed, static_cast<int>(std::string(c.completed).size())));
    EXPECT_EQ(form.Selection(), c.selection);
  }

  // Backspace takes the completed part away and leaves no entry selected.
  ClearAddressBox(form);
  TypeText(form.Hwnd(), "http://w");
  PressKey(form.Hwnd(), VK_BACK);
  EXPECT_EQ(form.EditText(), "http://w");
  EXPECT_EQ(form.Selection(), -1);
  ExpectUnchanged(form, kHistory, "http://w");

  // The same with the list open, where the box itself selects the first entry
  // that begins with the text left.
  ClearAddressBox(form);
  PressKey(form.Hwnd(), VK_F4);
  ASSERT_TRUE(DroppedDown(form));
  TypeText(form.Hwnd(), "http://w");
  ASSERT_EQ(form.EditText(), kHistory[0]);
  PressKey(form.Hwnd(), VK_BACK);
  EXPECT_EQ(form.EditText(), "http://w");
  EXPECT_EQ(form.Selection(), -1);
  PressKey(form.Hwnd(), VK_ESCAPE);
  EXPECT_FALSE(DroppedDown(form));
}

// A character typed inside the text, not at its end, is only typed: the text
// is not completed and the caret stays after the character.
TEST_F(MainWindowKeyboardTest, TypingInsideTheTextCompletesNothing) {
  const MainForm form = StartWithHistory();
  ClearAddressBox(form);
  form.SetEditText("htp://w");
  SendMessageA(form.Item(id::kAddressBox), CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
  ASSERT_EQ(EditSelection(form), std::make_pair(1, 1));
  TypeText(form.Hwnd(), "t");  // "http://w", which begins the first entry
  EXPECT_EQ(form.EditText(), "http://w");
  EXPECT_EQ(EditSelection(form), std::make_pair(2, 2));
  EXPECT_EQ(form.Selection(), -1);
}

TEST_F(MainWindowKeyboardTest, EnterAfterCompletionAddsTheCompletedAddress) {
  const MainForm form = StartWithHistory();
  TypeText(form.Hwnd(), "http://w");
  ASSERT_EQ(form.EditText(), kHistory[0]);
  PressKey(form.Hwnd(), VK_RETURN);
  // The completed address is a repeat: dropped again, reported, marked.
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRepeatDropped.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.Urls(), kHistory);
  EXPECT_EQ(form.EditText(), "");

  // Completed in another letter case, it is a new address.
  TypeText(form.Hwnd(), "HTTP://W");
  PressKey(form.Hwnd(), VK_RETURN);
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + "HTTP://Www.example.jp/");
  Urls expected = kHistory;
  expected.push_back("HTTP://Www.example.jp/");
  EXPECT_EQ(form.Urls(), expected);
}

}  // namespace
}  // namespace kestrove::e2e
