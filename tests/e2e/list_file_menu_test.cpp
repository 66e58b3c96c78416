// Opening and saving list files through the File menu and the system's file
// dialogs, driven from outside as a user would.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

// Drives the File menu's open and save commands through the system file dialogs, then checks the
// outcome in the window and on disk. Each test seeds the history and starts the program, so the
// status line first reports a registry read. It then opens a dialog from the menu, fills in the
// file-name field and confirms or cancels. A successful open or save is awaited through the status
// line before results are compared, because the dialog closing does not show that the file work is
// done.
constexpr int kFileNameField = 0x47C;  // the dialog's file-name ComboBoxEx32

class ListFileE2e : public KestroveTest {
 protected:
  // Picks the File menu item and waits for its dialog.
  HWND ShowDialog(const MainForm& form, int menu_id) {
    Command(form.Hwnd(), menu_id);
    // File dialogs and message boxes share the system's dialog window class, so the same wait
    // finds either.
    return app().WaitForMessageBox();
  }
  // The edit field inside the dialog's file-name box.
  static HWND FileNameEdit(HWND dialog) {
    // The edit is nested two levels down, ComboBoxEx32 to ComboBox to Edit. Each step needs the
    // one before it: given a null parent, FindWindowEx would search the desktop's children
    // instead.
    HWND box = Control(dialog, kFileNameField);
    HWND combo = box ? FindWindowExA(box, nullptr, "ComboBox", nullptr) : nullptr;
    HWND edit = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
    if (!edit) throw DriverError("no file-name field in the file dialog");
    return edit;
  }
  // Fits only choices that the dialog accepts at once. If it asks about replacing a file it stays
  // open, so that case has to answer the question before waiting.
  void Choose(HWND dialog, const std::string& path) {
    SetText(FileNameEdit(dialog), path);
    PressKey(dialog, VK_RETURN);
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
  }
};

TEST_F(ListFileE2e, OpenChoosesAFileAndLoadsIt) {
  SeedHistory({"http://history/"});
  const MainForm form = StartAndWaitForMain();
  const std::string list = dir_->File("mine.ul");
  // Four entries yield two: url2 is found despite its upper-case key and loses its blanks and
  // quotes, url3 repeats url1 and is dropped, and url5 lies beyond the missing url4 and is not
  // reached.
  WriteFileBytes(list, "[URLs]\r\nurl1=http://a/\r\nURL2= \"http://b/\" \r\nurl3=http://a/\r\nurl5=http://e/\r\n");
  form.SetEditText("typed");

  const HWND dialog = ShowDialog(form, ui::id::kMenuOpen);
  EXPECT_EQ(WindowText(dialog), Utf8FromCp932(text::kOpenDialogTitle.japanese));
  Choose(dialog, list);

  form.WaitForStatus(Utf8FromCp932(text::kStatusFileRead.japanese));
  EXPECT_EQ(form.Urls(), (std::vector<std::string>{"http://a/", "http://b/"}));
  EXPECT_EQ(form.EditText(), "");
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
}

TEST_F(ListFileE2e, CancellingEitherDialogChangesNothing) {
  SeedHistory({"http://history/"});
  const MainForm form = StartAndWaitForMain();
  form.SetEditText("typed");
  // Both passes share one running window, so anything the first cancel altered would also show in
  // the second.
  for (const int menu_id : {ui::id::kMenuOpen, ui::id::kMenuSave}) {
    const HWND dialog = ShowDialog(form, menu_id);
    SetText(FileNameEdit(dialog), dir_->File("never.ul"));
    Click(Control(dialog, IDCANCEL));
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
    Sync(form.Hwnd());
    EXPECT_EQ(form.Urls(), std::vector<std::string>{"http://history/"});
    EXPECT_EQ(form.EditText(), "typed");
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  }
  EXPECT_FALSE(FileExists(dir_->File("never.ul")));
}

TEST_F(ListFileE2e, ANameTypedWithoutExtensionGetsUl) {
  SeedHistory({"http://a/", "http://b/"});
  const MainForm form = StartAndWaitForMain();
  form.SetEditText("not added");

  const HWND dialog = ShowDialog(form, ui::id::kMenuSave);
  TypeText(dialog, dir_->File("typed"));
  PressKey(dialog, VK_RETURN);
  WaitUntil([&] { return !IsWindow(dialog); }, "the save dialog to close");

  form.WaitForStatus(Utf8FromCp932(text::kStatusFileWritten.japanese));
  // The list alone is saved: the text still in the edit field does not become url3, and the save
  // empties that field.
  EXPECT_EQ(ReadFileBytes(dir_->File("typed.ul")), "[URLs]\r\nurl1=http://a/\r\nurl2=http://b/\r\n");
  EXPECT_FALSE(FileExists(dir_->File("typed")));
  EXPECT_FALSE(FileExists(dir_->File("typed.*.ul")));
  EXPECT_EQ(form.EditText(), "");
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));

  // The next showing starts from the name chosen last.
  const HWND again = ShowDialog(form, ui::id::kMenuSave);
  EXPECT_EQ(WindowText(FileNameEdit(again)), "typed.ul");
  Click(Control(again, IDCANCEL));
}

// The dialog's own question comes before an existing file is replaced: No
// goes back to the dialog and leaves the file; Yes saves, and the file then
// holds the list and no entry of the longer list it held.
TEST_F(ListFileE2e, SavingOverAFileAsksFirstThenWritesExactlyTheList) {
  SeedHistory({"http://a/", "http://b/"});
  const MainForm form = StartAndWaitForMain();
  const std::string list = dir_->File("old.ul");
  // Three entries against the two being saved, so a leftover url3 would show; the [Other] section
  // must survive the save.
  const std::string before = "[URLs]\r\nurl1=1\r\nurl2=2\r\nurl3=3\r\n[Other]\r\nk=v\r\n";
  WriteFileBytes(list, before);
  // No has to come first, since Yes replaces the contents that the No pass compares with.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
    const HWND dialog = ShowDialog(form, ui::id::kMenuSave);
    SetText(FileNameEdit(dialog), list);
    PressKey(dialog, VK_RETURN);
    const HWND question = app().WaitForMessageBoxOver(dialog);
    AnswerMessageBox(question, answer);
    WaitUntil([&] { return !IsWindow(question); }, "the question to close");
    if (answer == IDNO) {
      Sync(dialog);
      EXPECT_TRUE(IsWindowVisible(dialog)) << "No closed the dialog";
      EXPECT_EQ(ReadFileBytes(list), before);
      // The dialog is still open after No, so it is cancelled here to let the next pass open its
      // own.
      Click(Control(dialog, IDCANCEL));
      WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
      continue;
    }
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
    form.WaitForStatus(Utf8FromCp932(text::kStatusFileWritten.japanese));
    EXPECT_EQ(ReadFileBytes(list), "[URLs]\r\nurl1=http://a/\r\nurl2=http://b/\r\n[Other]\r\nk=v\r\n");
  }
}

TEST_F(ListFileE2e, SavingIntoAMissingFolderShowsTheWriteError) {
  SeedHistory({"http://a/"});
  const MainForm form = StartAndWaitForMain();
  form.SetEditText("typed");
  const std::string path = dir_->File("missing\\list.ul");

  // The dialog closes even though the folder does not exist; the failure appears afterwards, in
  // the program's own message box.
  Choose(ShowDialog(form, ui::id::kMenuSave), path);
  const MessageBoxInfo box = ReadMessageBox(app().WaitForMessageBox());
  EXPECT_EQ(box.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
  EXPECT_EQ(box.text, path + Utf8(L" に書き込めません."));
  // Unlike a successful save, a failed one keeps the typed text and the earlier status.
  EXPECT_EQ(form.EditText(), "typed");
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
}

}  // namespace
}  // namespace kestrove::e2e
