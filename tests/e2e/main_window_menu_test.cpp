// Every item of the main menu, chosen with the keyboard as a user does (Alt
// and the menu's letter, then the item's letter), runs its command. The exit
// item and the help item have tests of their own (closing, help).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

// Seeded into the registry before every case. Two entries are enough to show that a delete takes
// just one and that an add goes to the end.
const Urls kHistory = {"http://a.example/", "http://b.example/"};

class MainWindowMenuTest : public KestroveTest {
 protected:
  // The file dialog the item opened: checked, then cancelled.
  void ExpectFileDialogAndCancel(const MainForm& form, bool open) {
    HWND dialog = app().WaitForMessageBox();
    if (open) {
      EXPECT_EQ(WindowText(dialog), Utf8FromCp932(text::kOpenDialogTitle.japanese));
    } else {
      // The save dialog's title is not pinned down, only told apart from the open dialog's, so
      // swapping the two commands fails in both cases.
      EXPECT_NE(WindowText(dialog), Utf8FromCp932(text::kOpenDialogTitle.japanese));
    }
    EXPECT_NE(Control(dialog, 0x47C), nullptr);  // the file-name field
    Click(Control(dialog, IDCANCEL));
    // The list and the status line are read only once the dialog's window is gone, so the checks
    // see the form as cancelling left it.
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
    Sync(form.Hwnd());
    EXPECT_EQ(form.Urls(), kHistory);
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  }
};

TEST_F(MainWindowMenuTest, EachItemRunsItsCommand) {
  struct Case {
    const char* name;
    char menu;  // access letter of the menu bar's menu
    char item;  // access letter of the item in it
    // Runs with the main window up and no menu open yet; `check` runs after both key presses.
    std::function<void(const MainForm&)> before;
    std::function<void(const MainForm&)> check;
  };
  const auto nothing = [](const MainForm&) {};
  const Case cases[] = {
      {"File > Open", 'F', 'O', nothing, [this](const MainForm& form) { ExpectFileDialogAndCancel(form, true); }},
      {"File > Save", 'F', 'S', nothing, [this](const MainForm& form) { ExpectFileDialogAndCancel(form, false); }},
      {"File > Reload", 'F', 'R',
       [](const MainForm& form) {
         form.SetEditText("http://added.example/");
         form.ClickButton(id::kAddButton);
         // The registry changes behind the running program, whose list now holds a, b and added.
         // Only a real reload can give the single x entry: keeping the old list or merging the two
         // would fail the check.
         SeedHistory({"http://x.example/"});
       },
       [](const MainForm& form) {
         EXPECT_EQ(form.Urls(), (Urls{"http://x.example/"}));
         EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
         EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
       }},
      {"File > Write", 'F', 'W',
       [](const MainForm& form) {
         form.SetEditText("http://added.example/");
         form.ClickButton(id::kAddButton);
       },
       [](const MainForm& form) {
         const Urls written = {"http://a.example/", "http://b.example/", "http://added.example/"};
         // Compares the key's whole contents, so a stale or extra value fails as well as a missing
         // one.
         EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(written));
         EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
         EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
       }},
      {"Edit > Add", 'E', 'A', [](const MainForm& form) { form.SetEditText("http://added.example/"); },
       [](const MainForm& form) {
         EXPECT_EQ(form.Urls(), (Urls{"http://a.example/", "http://b.example/", "http://added.example/"}));
         EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + "http://added.example/");
         EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
       }},
      {"Edit > Delete selected", 'E', 'D', [](const MainForm& form) { form.SelectUrl(0); },
       [](const MainForm& form) {
         // Index 0 was selected, so a.example goes and b.example moves up to the front.
         EXPECT_EQ(form.Urls(), (Urls{"http://b.example/"}));
         EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusDeletedPrefix.japanese) + "http://a.example/");
         EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
       }},
      {"Edit > Clear all", 'E', 'C', nothing,
       [](const MainForm& form) {
         EXPECT_EQ(form.Urls(), Urls{});
         EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAllCleared.japanese));
         EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
       }},
      {"Help > About", 'H', 'A', nothing,
       [this](const MainForm& form) {
         HWND about = app().WaitForWindow(ui::kAboutWindowClass);
         EXPECT_EQ(WindowText(about), Utf8FromCp932(text::kAboutCaption.japanese));
         // The About window is modal: its owner takes no input while it is open. This case leaves
         // it open.
         EXPECT_FALSE(IsEnabled(form.Hwnd()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before the start because the program fills its list from the registry as it starts. It
    // is repeated for each case since Reload and Write leave other entries behind.
    SeedHistory(kHistory);
    const MainForm form = StartAndWaitForMain();
    c.before(form);
    // A letter's virtual-key code equals its capital ASCII code, so 'F' serves directly as the
    // key. Alt goes with the first key only: once the menu is open, the item's letter alone picks
    // it.
    PressKey(form.Hwnd(), c.menu, {VK_MENU});
    PressKey(form.Hwnd(), c.item);
    c.check(form);
  }
}

}  // namespace
}  // namespace kestrove::e2e
