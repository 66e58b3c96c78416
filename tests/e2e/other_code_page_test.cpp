// The program on a system whose ANSI code page is not 932 (Wine under an
// English locale: code page 1252): every text it shows reads in Japanese.
// Everything is read back through the wide functions and compared with the
// program's own texts decoded from code page 932, so nothing here depends on
// the system's code page. Runs in the second Wine prefix only
// (scripts/test-one.sh e2e_tests 'OtherCodePage*').
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/texts.h"
#include "driver.h"
#include "ui/control_ids.h"
#include "wide_driver.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;

class OtherCodePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetACP(), 932u) << "this suite needs a system whose ANSI code page is not 932: "
                                 "run it in the second prefix (LANG=en_US.UTF-8)";
    dir_ = std::make_unique<ScratchDir>();
    CopyFileTo(KestroExe(), dir_->File("kestro.exe"));
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro");
    SeedHistory({"http://www.example.jp/", "ftp://ftp.example.org/pub/"});
  }
  void TearDown() override {
    app_.reset();
    dir_.reset();
  }

  MainForm StartAndWaitForMain() {
    app_ = std::make_unique<App>(dir_->File("kestro.exe"), "");
    return MainForm(app_->WaitForWindow(ui::kMainWindowClass));
  }

  std::unique_ptr<ScratchDir> dir_;
  std::unique_ptr<App> app_;
};

TEST_F(OtherCodePageTest, WindowControlsAndStatusReadInJapanese) {
  const MainForm form = StartAndWaitForMain();
  EXPECT_EQ(WindowTextW(form.Hwnd()), FromCp932(text::kCaption));
  HWND application = GetWindow(form.Hwnd(), GW_OWNER);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(WindowTextW(application), FromCp932(text::kApplicationTitle));

  struct Labelled {
    int id;
    const char* text;
  };
  const Labelled controls[] = {
      {id::kAddressLabel, text::kLabelAddress},         {id::kRegistryGroup, text::kGroupRegistry},
      {id::kWriteLabel, text::kLabelWriteHelp},       {id::kReloadLabel, text::kLabelReloadHelp},
      {id::kWriteButton, text::kButtonWrite},         {id::kReloadButton, text::kButtonReload},
      {id::kUrlGroup, text::kGroupUrls},         {id::kDeleteLabel, text::kLabelDeleteHelp},
      {id::kClearLabel, text::kLabelClearHelp},       {id::kAddLabel, text::kLabelAddHelp},
      {id::kDeleteButton, text::kButtonDelete},        {id::kAddButton, text::kButtonAdd},
      {id::kClearButton, text::kButtonClear},         {id::kOptionGroup, text::kGroupOption},
      {id::kClearAtLogOnBox, text::kCheckClearAtStart},
  };
  for (const Labelled& c : controls) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(WindowTextW(form.Item(c.id)), FromCp932(c.text));
  }

  HWND status = form.Item(id::kStatusBar);
  EXPECT_EQ(StatusTextW(status), FromCp932(text::kStatusRegistryRead));
  EXPECT_EQ(ComboItemsW(form.Item(id::kAddressBox)),
            (std::vector<std::string>{"http://www.example.jp/", "ftp://ftp.example.org/pub/"}));

  // A sentence with an entry after it, and one made by a refused command.
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(StatusTextW(status), FromCp932(text::kStatusAddedPrefix) + "http://added.example/");
  EXPECT_EQ(WindowTextW(form.Hwnd()), FromCp932(text::kCaptionChanged));
  form.SetEditText("");
  SendMessageW(form.Item(id::kAddressBox), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  form.ClickButton(id::kDeleteButton);
  EXPECT_EQ(StatusTextW(status), FromCp932(text::kStatusNothingSelected));
}

TEST_F(OtherCodePageTest, MenuReadsInJapanese) {
  StartAndWaitForMain();
  const auto t = [](const char* cp932) { return FromCp932(cp932); };
  const auto sub = [](const char* cp932) { return "  " + FromCp932(cp932); };
  const std::vector<std::string> expected = {
      t(text::kMenuFile),     sub(text::kMenuOpen), sub(text::kMenuSave),  "  -",
      sub(text::kMenuReload), sub(text::kMenuWrite), "  -",                sub(text::kMenuExit),
      t(text::kMenuEdit),     sub(text::kMenuAdd),  "  -",                 sub(text::kMenuDelete),
      sub(text::kMenuClear),
      t(text::kMenuHelp),     sub(text::kMenuAbout), "  -",                sub(text::kMenuHelpPage),
  };
  EXPECT_EQ(MenuTextsW(*app_), expected);
}

TEST_F(OtherCodePageTest, MessageBoxesAndAboutWindowReadInJapanese) {
  const MainForm form = StartAndWaitForMain();

  // No help page beside this copy of the program.
  Command(form.Hwnd(), id::kMenuHelp);
  HWND missing = app_->WaitForMessageBox();
  const WideMessageBox help = ReadMessageBoxW(missing);
  EXPECT_EQ(help.caption, FromCp932(text::kHelpMissingCaption));
  EXPECT_EQ(help.text, FromCp932(text::kHelpMissing));
  AnswerMessageBox(missing, IDOK);
  WaitUntil([&] { return !IsWindow(missing); }, "the box to go");

  Command(form.Hwnd(), id::kMenuAbout);
  HWND about = app_->WaitForWindow(ui::kAboutWindowClass);
  EXPECT_EQ(WindowTextW(about), FromCp932(text::kAboutCaption));
  EXPECT_EQ(WindowTextW(Control(about, id::kAboutNameLabel)), FromCp932(text::kAboutName));
  Close(about);
  WaitUntil([&] { return !IsVisible(about) && IsEnabled(form.Hwnd()); }, "the about window to close");

  // The close question, once the list has changed.
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  Close(form.Hwnd());
  HWND question = app_->WaitForMessageBox();
  const WideMessageBox asked = ReadMessageBoxW(question);
  EXPECT_EQ(asked.caption, FromCp932(text::kCloseQuestionCaption));
  EXPECT_EQ(asked.text, FromCp932(text::kCloseQuestion));
  EXPECT_EQ(asked.button_texts.size(), 3u);
  AnswerMessageBox(question, IDCANCEL);
  WaitUntil([&] { return !IsWindow(question); }, "the close question to go");
  EXPECT_TRUE(app_->Running());
}

}  // namespace
}  // namespace kestrove::e2e
