// The help command (Help > Help): the page beside the program is opened by the
// program associated with HTML files, whatever the current folder; without it
// a box says it is missing. The association is the test's own: it records the
// file it was asked to open and the folder it was started in.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

constexpr char kHtmlKey[] = ".html";
constexpr char kProgId[] = "Kestrove.E2E.HtmlRecorder";
constexpr char kPage[] = "<html><body>help</body></html>\r\n";

class HelpTest : public KestroveTest {
 protected:
  // .html opens with a command that writes its argument and its current
  // folder into record_. (Wine's shell reads associations from the classes
  // root only, not from the user's classes.)
  void SetUp() override {
    KestroveTest::SetUp();
    html_key_existed_ = RegKeyExists(HKEY_CLASSES_ROOT, kHtmlKey);
    saved_html_ = RegGet(HKEY_CLASSES_ROOT, kHtmlKey, "");
    record_ = dir_->File("opened.txt");
    RegSetString(HKEY_CLASSES_ROOT, kHtmlKey, "", kProgId);
    RegSetString(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\shell\\open\\command", "",
                 "C:\\windows\\system32\\cmd.exe /c echo %1>" + record_ + "&cd>>" + record_);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CLASSES_ROOT, kProgId);
    if (saved_html_) {
      RegSet(HKEY_CLASSES_ROOT, kHtmlKey, "", *saved_html_);
    } else if (html_key_existed_) {
      RegDeleteValueIfAny(HKEY_CLASSES_ROOT, kHtmlKey, "");
    } else {
      RegDeleteKeyTree(HKEY_CLASSES_ROOT, kHtmlKey);
    }
  }

  // Help menu (Alt+H), then its item "ヘルプ(&H)".
  static void ChooseHelp(const MainForm& form) {
    PressKey(form.Hwnd(), 'H', {VK_MENU});
    PressKey(form.Hwnd(), 'H');
  }

  bool html_key_existed_ = false;
  std::optional<RegValue> saved_html_;
  std::string record_;
};

TEST_F(HelpTest, PageBesideTheProgramOpensFromAnyCurrentFolder) {
  WriteFileBytes(dir_->File("readme.html"), kPage);
  const ScratchDir elsewhere;
  Start("", elsewhere.Path());
  const MainForm form(app().WaitForWindow(ui::kMainWindowClass));
  ChooseHelp(form);

  // The page, by its full path, opened in the program's folder.
  WaitUntil(
      [&] {
        const std::string lines = ReadFileBytes(record_).value_or("");
        const std::size_t first = lines.find("\r\n");
        return first != std::string::npos && lines.find("\r\n", first + 2) != std::string::npos;
      },
      "the page to be opened");
  EXPECT_EQ(ReadFileBytes(record_), dir_->File("readme.html") + "\r\n" + ExeFolder() + "\r\n");
  EXPECT_EQ(app().FindTopWindow("#32770"), nullptr);
  EXPECT_TRUE(IsEnabled(form.Hwnd()));
}

TEST_F(HelpTest, NoPageBesideTheProgramShowsTheMissingBox) {
  struct Case {
    const char* name;
    std::function<void(const std::string& exe_folder, const std::string& current_folder)> arrange;
  };
  const Case cases[] = {
      {"no page anywhere", [](const std::string&, const std::string&) {}},
      {"a folder named readme.html",
       [](const std::string& exe_folder, const std::string&) {
         ASSERT_TRUE(CreateDirectoryW(Utf16(exe_folder + "\\readme.html").c_str(), nullptr));
       }},
      {"the page only in the current folder",
       [](const std::string&, const std::string& current_folder) {
         WriteFileBytes(current_folder + "\\readme.html", kPage);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir exe_folder;
    const ScratchDir current_folder;
    const std::string exe = exe_folder.File("kestro.exe");
    CopyFileTo(KestroExe(), exe);
    c.arrange(exe_folder.Path(), current_folder.Path());
    app_ = std::make_unique<App>(exe, "", current_folder.Path());
    const MainForm form(app().WaitForWindow(ui::kMainWindowClass));
    ChooseHelp(form);

    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kHelpMissingCaption.japanese));
    EXPECT_EQ(info.text, Utf8FromCp932(text::kHelpMissing.japanese));
    EXPECT_EQ(info.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(info.has_icon);
    EXPECT_FALSE(IsEnabled(form.Hwnd()));
    AnswerMessageBox(box, IDOK);
    WaitUntil([&] { return !IsWindow(box); }, "the box to go");
    Sync(form.Hwnd());
    EXPECT_TRUE(IsEnabled(form.Hwnd()));
    EXPECT_TRUE(app().Running());
    app_.reset();  // ends the program before its folders go
  }
  EXPECT_FALSE(FileExists(record_));
}

}  // namespace
}  // namespace kestrove::e2e
