// Editing the list from the keyboard: Delete and Shift+Delete on the open
// list's highlighted entry, the undo command (Ctrl+Z and the Edit menu's top
// item) after each command and after a write, the menu commands' shortcut
// keys, and the overwrite question's default answer.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

const Urls kHistory = {"http://a.example/", "http://b.example/", "http://c.example/"};

std::string Ja(const text::Text& t) { return Utf8FromCp932(t.japanese); }

class ListEditingTest : public KestroveTest {
 protected:
  MainForm StartWithHistory() {
    SeedHistory(kHistory);
    MainForm form = StartAndWaitForMain();
    BringToFront(form.Hwnd());
    WaitUntil([&] { return InAddressBox(form); }, "the focus in the address box");
    return form;
  }
  static bool InAddressBox(const MainForm& form) {
    HWND focus = FocusedWindow(form.Hwnd());
    return focus && GetParent(focus) == form.Item(id::kAddressBox);
  }
  static bool DroppedDown(const MainForm& form) {
    return SendMessageA(form.Item(id::kAddressBox), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  }
  // Opens the list and highlights the entry at `index` with the arrow keys.
  static void OpenListOn(const MainForm& form, int index) {
    PressKey(form.Hwnd(), VK_F4);
    ASSERT_TRUE(DroppedDown(form));
    for (int i = 0; i <= index; ++i) PressKey(form.Hwnd(), VK_DOWN);
    ASSERT_EQ(form.Selection(), index);
  }
  static void Undo(const MainForm& form) { PressKey(form.Hwnd(), 'Z', {VK_CONTROL}); }
  static void ExpectList(const MainForm& form, const Urls& urls, bool changed) {
    EXPECT_EQ(form.Urls(), urls);
    EXPECT_EQ(form.Caption(), Ja(changed ? text::kCaptionChanged : text::kCaption));
  }
  // The Edit menu's first item as the menu reader shows it while the menu is
  // open (it is greyed or enabled as the menu opens).
  std::string UndoItem(const MainForm& form) {
    PressKey(form.Hwnd(), 'E', {VK_MENU});
    const std::vector<std::string> menu = MenuTexts(app());
    PressKey(form.Hwnd(), VK_ESCAPE);
    PressKey(form.Hwnd(), VK_ESCAPE);
    for (std::size_t i = 0; i + 1 < menu.size(); ++i) {
      if (menu[i] == Ja(text::kMenuEdit)) return menu[i + 1];
    }
    return "<no Edit menu>";
  }
};

TEST_F(ListEditingTest, DeleteAndShiftDeleteInTheOpenListDeleteTheHighlightedEntry) {
  const MainForm form = StartWithHistory();
  OpenListOn(form, 1);
  PressKey(form.Hwnd(), VK_DELETE);
  EXPECT_EQ(form.Status(), Ja(text::kStatusDeletedPrefix) + kHistory[1]);
  ExpectList(form, {kHistory[0], kHistory[2]}, true);
  // The list stays open on the entry that followed.
  EXPECT_TRUE(DroppedDown(form));
  EXPECT_EQ(form.Selection(), 1);

  // On the last entry: the new last one is highlighted.
  PressKey(form.Hwnd(), VK_DELETE, {VK_SHIFT});
  EXPECT_EQ(form.Status(), Ja(text::kStatusDeletedPrefix) + kHistory[2]);
  ExpectList(form, {kHistory[0]}, true);
  EXPECT_TRUE(DroppedDown(form));
  EXPECT_EQ(form.Selection(), 0);

  // The last entry of all: the list closes, empty.
  PressKey(form.Hwnd(), VK_DELETE);
  ExpectList(form, {}, true);
  EXPECT_FALSE(DroppedDown(form));
  EXPECT_TRUE(app().Running());
}

TEST_F(ListEditingTest, TheClosedBoxsDeleteKeyEditsTheText) {
  const MainForm form = StartWithHistory();
  TypeText(form.Hwnd(), "xyz");
  PressKey(form.Hwnd(), VK_HOME);
  PressKey(form.Hwnd(), VK_DELETE);
  EXPECT_EQ(form.EditText(), "yz");
  ExpectList(form, kHistory, false);
  EXPECT_EQ(form.Status(), Ja(text::kStatusRegistryRead));
  // With the list open but no entry highlighted, too.
  PressKey(form.Hwnd(), VK_F4);
  ASSERT_TRUE(DroppedDown(form));
  ASSERT_EQ(form.Selection(), -1);
  PressKey(form.Hwnd(), VK_DELETE);
  ExpectList(form, kHistory, false);
}

// Each command taken back with Ctrl+Z, one step at a time, back to the list
// as read; then the menu item is greyed.
TEST_F(ListEditingTest, CtrlZTakesBackEachCommandInTurn) {
  const MainForm form = StartWithHistory();
  EXPECT_EQ(UndoItem(form), "  " + Ja(text::kMenuUndo) + "\tCtrl+Z (greyed)");

  TypeText(form.Hwnd(), "http://added.example/");
  PressKey(form.Hwnd(), VK_RETURN);  // Add
  const Urls added = {kHistory[0], kHistory[1], kHistory[2], "http://added.example/"};
  ASSERT_EQ(form.Urls(), added);
  OpenListOn(form, 0);
  PressKey(form.Hwnd(), VK_DELETE);  // delete from the open list
  PressKey(form.Hwnd(), VK_ESCAPE);
  ASSERT_FALSE(DroppedDown(form));
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  form.ClickButton(id::kClearButton);
  ASSERT_EQ(form.Urls(), Urls{});
  BringToFront(form.Hwnd());
  EXPECT_EQ(UndoItem(form), "  " + Ja(text::kMenuUndo) + "\tCtrl+Z");

  const std::vector<Urls> steps = {
      {kHistory[2], "http://added.example/"},               // before Clear all
      {kHistory[1], kHistory[2], "http://added.example/"},  // before Delete
      added,                                                // before the open list's Delete
  };
  for (const Urls& urls : steps) {
    Undo(form);
    EXPECT_EQ(form.Status(), Ja(text::kStatusUndone));
    ExpectList(form, urls, true);
  }
  // The Edit menu's item does the same.
  PressKey(form.Hwnd(), 'E', {VK_MENU});
  PressKey(form.Hwnd(), 'U');
  ExpectList(form, kHistory, false);
  EXPECT_EQ(UndoItem(form), "  " + Ja(text::kMenuUndo) + "\tCtrl+Z (greyed)");
  form.SetEditText("");
  Undo(form);
  ExpectList(form, kHistory, false);
}

// After a write, Ctrl+Z brings back the history as it was, marked changed,
// and writing again puts it back in the registry.
TEST_F(ListEditingTest, CtrlZAfterAWriteBringsBackTheOldHistory) {
  const MainForm form = StartWithHistory();
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  form.ClickButton(id::kWriteButton);
  form.WaitForStatus(Ja(text::kStatusRegistryWritten));
  ASSERT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({kHistory[1], kHistory[2]}));

  BringToFront(form.Hwnd());
  Undo(form);
  ExpectList(form, kHistory, true);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({kHistory[1], kHistory[2]}));
  form.ClickButton(id::kWriteButton);
  form.WaitForStatus(Ja(text::kStatusRegistryWritten));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(kHistory));

  // Nothing of it outlives the program: a new run has nothing to undo.
  app().Kill();
  const MainForm again = StartWithHistory();
  Undo(again);
  ExpectList(again, kHistory, false);
  EXPECT_EQ(again.Status(), Ja(text::kStatusRegistryRead));
}

// Typing of the address box's own is undone first, as in any edit box, and
// the list's step stays.
TEST_F(ListEditingTest, CtrlZInTheAddressBoxUndoesItsTyping) {
  const MainForm form = StartWithHistory();
  PressKey(form.Hwnd(), 'E', {VK_MENU});
  PressKey(form.Hwnd(), 'C');  // Clear all, the focus left in the box
  ASSERT_TRUE(InAddressBox(form));
  TypeText(form.Hwnd(), "typed");
  Undo(form);
  EXPECT_EQ(form.EditText(), "");
  ExpectList(form, {}, true);
  EXPECT_EQ(form.Status(), Ja(text::kStatusAllCleared));
  // The menu item takes back the list, whatever the box holds.
  TypeText(form.Hwnd(), "again");
  PressKey(form.Hwnd(), 'E', {VK_MENU});
  PressKey(form.Hwnd(), 'U');
  ExpectList(form, kHistory, false);
}

TEST_F(ListEditingTest, ShortcutKeysRunTheirMenuCommands) {
  const MainForm form = StartWithHistory();
  const std::vector<std::string> menu = MenuTexts(app());
  for (const std::string& item : {Ja(text::kMenuOpen) + "\tCtrl+O", Ja(text::kMenuSave) + "\tCtrl+S",
                                  Ja(text::kMenuReload) + "\tF5", Ja(text::kMenuHelpPage) + "\tF1"}) {
    EXPECT_NE(std::find(menu.begin(), menu.end(), "  " + item), menu.end()) << item;
  }

  // Ctrl+O and Ctrl+S: the open and the save dialog.
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "Ctrl+O" : "Ctrl+S");
    PressKey(form.Hwnd(), open ? 'O' : 'S', {VK_CONTROL});
    HWND dialog = app().WaitForMessageBox();
    EXPECT_EQ(WindowText(dialog) == Ja(text::kOpenDialogTitle), open);
    EXPECT_NE(Control(dialog, 0x47C), nullptr);  // a file dialog's file-name field
    Click(Control(dialog, IDCANCEL));
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
    BringToFront(form.Hwnd());
  }

  // F5: the reload.
  form.ClickButton(id::kClearButton);
  SeedHistory({"http://reloaded.example/"});
  BringToFront(form.Hwnd());
  PressKey(form.Hwnd(), VK_F5);
  form.WaitForStatus(Ja(text::kStatusRegistryRead));
  ExpectList(form, {"http://reloaded.example/"}, false);

  // F1: the help command (no page beside the copy of the program).
  PressKey(form.Hwnd(), VK_F1);
  HWND box = app().WaitForMessageBox();
  EXPECT_EQ(ReadMessageBox(box).text, Ja(text::kHelpMissing));
  AnswerMessageBox(box, IDOK);
  WaitUntil([&] { return !IsWindow(box); }, "the message to go");
}

// Enter at the overwrite question answers No: the other program's change
// stays, and so does the list with its marker.
TEST_F(ListEditingTest, TheOverwriteQuestionDefaultsToNo) {
  const MainForm form = StartWithHistory();
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url4", "http://other.example/");
  const auto changed = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);
  form.ClickButton(id::kWriteButton);
  HWND box = app().WaitForMessageBox();
  ASSERT_EQ(ReadMessageBox(box).caption, Ja(text::kOverwriteQuestionCaption));
  EXPECT_EQ(FocusedWindow(box), Control(box, IDNO));
  PressKey(box, VK_RETURN);
  WaitUntil([&] { return !IsWindow(box); }, "the question to go");
  Sync(form.Hwnd());
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), changed);
  ExpectList(form, {kHistory[1], kHistory[2]}, true);
}

}  // namespace
}  // namespace kestrove::e2e
