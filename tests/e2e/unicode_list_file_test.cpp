// List files and entries that a list file cannot hold, through the File menu
// and the system's file dialogs. A list file is text in the system's code
// page with one entry a line: an entry with a character outside the code page
// or with a line break is refused, naming the first such entry, and nothing
// changes; a file of entries that fit reads and writes back byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;
using Urls = std::vector<std::string>;  // UTF-8

constexpr int kFileNameField = 0x47C;  // the dialog's file-name ComboBoxEx32

// A list file as the program writes it: CP932 entries, one with a
// trail byte 0x5C.
constexpr char kAnsiList[] = "[URLs]\r\nurl1=http://例え.jp/表示/ソ\r\nurl2=http://b.example/\r\n";

class UnicodeListFileTest : public KestroveTest {
 protected:
  // Picks the File menu item, types `path` into its dialog and confirms,
  // also the save dialog's question whether to replace a file that exists.
  void UseDialog(const MainForm& form, int menu_id, const std::string& path) {
    const bool replaces = menu_id == id::kMenuSave && FileExists(path);
    Command(form.Hwnd(), menu_id);
    HWND dialog = app().WaitForMessageBox();
    HWND box = Control(dialog, kFileNameField);
    HWND combo = box ? FindWindowExA(box, nullptr, "ComboBox", nullptr) : nullptr;
    HWND edit = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
    if (!edit) throw DriverError("no file-name field in the file dialog");
    SetText(edit, path);
    PressKey(dialog, VK_RETURN);
    if (replaces) AnswerMessageBox(app().WaitForMessageBoxOver(dialog), IDYES);
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
  }

  std::string Status(const MainForm& form) const { return StatusText(form.Item(id::kStatusBar)); }
  Urls Items(const MainForm& form) const { return ComboItems(form.Item(id::kAddressBox)); }
};

TEST_F(UnicodeListFileTest, AnAnsiListFileOpensAndSavesByteForByte) {
  SeedHistory({"http://history.example/"});
  const MainForm form = StartAndWaitForMain();
  const std::string list = dir_->File("today.ul");
  WriteFileBytes(list, kAnsiList);

  for (const char* name : {"copy.ul", "today.ul"}) {
    SCOPED_TRACE(name);
    UseDialog(form, id::kMenuOpen, list);
    form.WaitForStatus(Utf8FromCp932(text::kStatusFileRead.japanese));
    EXPECT_EQ(Items(form), (Urls{Utf8(L"http://例え.jp/表示/ソ"), "http://b.example/"}));
    UseDialog(form, id::kMenuSave, dir_->File(name));
    form.WaitForStatus(Utf8FromCp932(text::kStatusFileWritten.japanese));
    EXPECT_EQ(ReadFileBytes(dir_->File(name)), kAnsiList);
  }
}

TEST_F(UnicodeListFileTest, AnEntryTheFileCannotHoldIsRefusedAndNothingChanges) {
  const std::string refused = Utf8(L" はリストファイルに保存できません");
  struct Case {
    const char* name;
    Urls history;
    std::string first_refused;
    bool also_to_a_new_file = false;
  };
  const std::string korean = Utf8(L"http://한국.example/");
  const std::string emoji = Utf8(L"http://example.com/\U0001F600");
  const std::string jose = Utf8(L"file:///C:/Users/José/notes.txt");
  const std::string crlf = "http://x.example/\r\nurl9=http://injected.example/\r\n[Other]";
  const std::string lf = "http://y.example/\nurl9=http://injected.example/";
  const std::string cr = "http://z.example/\rurl9=http://injected.example/";
  const Case cases[] = {
      {"characters outside the code page", {"http://a.example/", korean, emoji}, korean, true},
      {"an emoji first", {emoji, korean}, emoji},
      // The code page's nearest letter would name another file.
      {"an accented letter", {"http://a.example/", jose}, jose},
      {"CR LF inside an entry", {"http://a.example/", crlf, korean}, crlf, true},
      {"a bare LF inside an entry", {lf}, lf},
      {"a bare CR inside an entry", {"http://a.example/", cr}, cr},
  };
  for (const Case& c : cases) {
    for (const bool exists : {true, false}) {
      if (!exists && !c.also_to_a_new_file) continue;
      SCOPED_TRACE(std::string(c.name) + (exists ? ", over an existing file" : ", to a new file"));
      SeedHistory(c.history);
      const MainForm form = StartAndWaitForMain();
      EXPECT_EQ(Items(form), c.history);
      // A changed list, so that a wrongly cleared marker shows.
      form.SetEditText("http://added.example/");
      form.ClickButton(id::kAddButton);
      const std::string status = Status(form);
      const std::string caption = WindowText(form.Hwnd());
      const Urls items = Items(form);
      ASSERT_EQ(caption, Utf8FromCp932(text::kCaptionChanged.japanese));

      const std::string list = dir_->File("list.ul");
      RemoveFile(list);
      if (exists) WriteFileBytes(list, kAnsiList);
      UseDialog(form, id::kMenuSave, list);

      HWND box = nullptr;
      WaitUntil([&] { return (box = app().FindTopWindow("#32770")) || Status(form) != status; },
                "an error box or a new status line");
      if (!box) {
        ADD_FAILURE() << "saved instead of refused; status \"" << Status(form) << "\", the file now holds:\n"
                      << ReadFileBytes(list).value_or("(nothing)");
        continue;
      }
      const MessageBoxInfo shown = ReadMessageBox(box);
      EXPECT_EQ(shown.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
      EXPECT_EQ(shown.text, "'" + c.first_refused + "'" + refused + ".");
      AnswerMessageBox(box, IDOK);
      WaitUntil([&] { return !IsWindow(box); }, "the error box to go");
      Sync(form.Hwnd());

      if (exists) {
        EXPECT_EQ(ReadFileBytes(list), kAnsiList);
      } else {
        EXPECT_FALSE(FileExists(list));
      }
      EXPECT_EQ(Status(form), status);
      EXPECT_EQ(WindowText(form.Hwnd()), caption);
      EXPECT_EQ(Items(form), items);

      if (exists) {  // the untouched file reads as it did
        UseDialog(form, id::kMenuOpen, list);
        form.WaitForStatus(Utf8FromCp932(text::kStatusFileRead.japanese));
        EXPECT_EQ(Items(form), (Urls{Utf8(L"http://例え.jp/表示/ソ"), "http://b.example/"}));
      }
      app_.reset();
    }
  }
}

}  // namespace
}  // namespace kestrove::e2e
