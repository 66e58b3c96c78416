// The program on a system whose ANSI code page is not 932 (Wine under an
// English locale: code page 1252) but whose user's UI language is Japanese
// (LC_MESSAGES=ja_JP.UTF-8): every text it shows reads in Japanese.
// Everything is read back through the wide functions and compared with the
// program's own texts decoded from code page 932, so nothing here depends on
// the system's code page. Runs in the second Wine prefix only
// (scripts/test-one.sh e2e_tests 'OtherCodePageJapaneseUi*').
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "stores/history_kinds.h"
#include "other_code_page.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;

// Joins the two conditions these tests rest on: the inherited check that the ANSI code page is not
// 932, and the UI language check below. An assertion that fails in SetUp keeps GoogleTest from
// running the test body, so on a system set up otherwise the tests fail with the hint and never
// start the program.
class OtherCodePageJapaneseUiTest : public OtherCodePageFixture {
 protected:
  void SetUp() override {
    OtherCodePageFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only. Without this check the
    // language would still be tested, adding a second failure to the one that matters.
    if (HasFatalFailure()) return;
    // PRIMARYLANGID keeps the low ten bits and drops the sublanguage: 0x0411 becomes 0x11, which
    // is LANG_JAPANESE.
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE)
        << "this suite needs a Japanese UI language: run it with LC_MESSAGES=ja_JP.UTF-8";
  }
};

TEST_F(OtherCodePageJapaneseUiTest, WindowControlsAndStatusReadInJapanese) {
  const MainForm form = StartAndWaitForMain();
  EXPECT_EQ(WindowText(form.Hwnd()), Utf8FromCp932(text::kCaption.japanese));
  // The application title belongs to the window that owns the form, not to a parent. GetWindow
  // gives null for a window without an owner, hence the assertion before its text is read.
  HWND application = GetWindow(form.Hwnd(), GW_OWNER);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(WindowText(application), Utf8FromCp932(text::kApplicationTitle.japanese));

  struct Labelled {
    int id;
    const char* text;
  };
  // The texts stay in code page 932 here and are decoded in the loop, one control at a time.
  const Labelled controls[] = {
      {id::kAddressLabel, text::kLabelAddress.japanese},         {id::kRegistryGroup, text::kGroupRegistry.japanese},
      {id::kWriteLabel, text::kLabelWriteHelp.japanese},       {id::kReloadLabel, text::kLabelReloadHelp.japanese},
      {id::kWriteButton, text::kButtonWrite.japanese},         {id::kReloadButton, text::kButtonReload.japanese},
      {id::kUrlGroup, text::kGroupUrls.japanese},         {id::kDeleteLabel, text::kLabelDeleteHelp.japanese},
      {id::kClearLabel, text::kLabelClearHelp.japanese},       {id::kAddLabel, text::kLabelAddHelp.japanese},
      {id::kDeleteButton, text::kButtonDelete.japanese},        {id::kAddButton, text::kButtonAdd.japanese},
      {id::kClearButton, text::kButtonClear.japanese},         {id::kOptionGroup, text::kGroupOption.japanese},
      {id::kClearAtLogOnBox, text::kCheckClearAtStart.japanese},
  };
  for (const Labelled& c : controls) {
    // Names the control's id in a failure, as the texts alone may not tell which one was read.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(WindowText(form.Item(c.id)), Utf8FromCp932(c.text));
  }

  HWND status = form.Item(id::kStatusBar);
  EXPECT_EQ(StatusText(status), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(ComboItems(form.Item(id::kAddressBox)),
            (std::vector<std::string>{"http://www.example.jp/", "ftp://ftp.example.org/pub/"}));

  // A sentence with an entry after it, and one made by a refused command.
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  // Only the sentence needs decoding; the address is joined to it afterwards.
  EXPECT_EQ(StatusText(status), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + "http://added.example/");
  EXPECT_EQ(WindowText(form.Hwnd()), Utf8FromCp932(text::kCaptionChanged.japanese));
  form.SetEditText("");
  // With index -1 the combo box has no selection. Its list still holds three entries, two seeded
  // and one added, so the refusal comes from the missing selection and not from an empty list.
  SendMessageW(form.Item(id::kAddressBox), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  form.ClickButton(id::kDeleteButton);
  EXPECT_EQ(StatusText(status), Utf8FromCp932(text::kStatusNothingSelected.japanese));
}

TEST_F(OtherCodePageJapaneseUiTest, MenuReadsInJapanese) {
  StartAndWaitForMain();
  const auto t = [](const char* cp932) { return Utf8FromCp932(cp932); };
  const auto sub = [](const char* cp932) { return "  " + Utf8FromCp932(cp932); };
  std::vector<std::string> expected = {
      t(text::kMenuFile.japanese),     sub(text::kMenuOpen.japanese) + "\tCtrl+O", sub(text::kMenuSave.japanese) + "\tCtrl+S",
      "  -", sub(text::kMenuReload.japanese) + "\tF5", sub(text::kMenuWrite.japanese), "  -", sub(text::kMenuExit.japanese),
      t(text::kMenuEdit.japanese),     sub(text::kMenuUndo.japanese) + "\tCtrl+Z (greyed)", "  -",
      sub(text::kMenuAdd.japanese),  "  -",                 sub(text::kMenuDelete.japanese),
      sub(text::kMenuClear.japanese), sub(text::kMenuDeleteMatching.japanese),
      t(text::kMenuView.japanese),
  };
  // One item per history, the first shown.
  for (const HistoryKind& kind : HistoryKinds()) {
    expected.push_back(sub(kind.menu_text->japanese) + (&kind == &HistoryKinds().front() ? " (o)" : ""));
  }
  expected.insert(expected.end(), {t(text::kMenuHelp.japanese), sub(text::kMenuAbout.japanese), "  -",
                                   sub(text::kMenuHelpPage.japanese) + "\tF1"});
  EXPECT_EQ(MenuTexts(*app_), expected);
}

TEST_F(OtherCodePageJapaneseUiTest, MessageBoxesAndAboutWindowReadInJapanese) {
  const MainForm form = StartAndWaitForMain();

  // No help page beside this copy of the program.
  Command(form.Hwnd(), id::kMenuHelp);
  HWND missing = app_->WaitForMessageBox();
  const MessageBoxInfo help = ReadMessageBox(missing);
  EXPECT_EQ(help.caption, Utf8FromCp932(text::kHelpMissingCaption.japanese));
  EXPECT_EQ(help.text, Utf8FromCp932(text::kHelpMissing.japanese));
  AnswerMessageBox(missing, IDOK);
  // Waits until the box is destroyed, so that the later wait for the close question cannot find
  // this one.
  WaitUntil([&] { return !IsWindow(missing); }, "the box to go");

  Command(form.Hwnd(), id::kMenuAbout);
  HWND about = app_->WaitForWindow(ui::kAboutWindowClass);
  EXPECT_EQ(WindowText(about), Utf8FromCp932(text::kAboutCaption.japanese));
  EXPECT_EQ(WindowText(Control(about, id::kAboutNameLabel)), Utf8FromCp932(text::kAboutName.japanese));
  Close(about);
  // A hidden about window counts as closed too. The form must also be enabled again, because the
  // next steps type and click in it.
  WaitUntil([&] { return !IsVisible(about) && IsEnabled(form.Hwnd()); }, "the about window to close");

  // The close question, once the list has changed.
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  Close(form.Hwnd());
  HWND question = app_->WaitForMessageBox();
  const MessageBoxInfo asked = ReadMessageBox(question);
  EXPECT_EQ(asked.caption, Utf8FromCp932(text::kCloseQuestionCaption.japanese));
  EXPECT_EQ(asked.text, Utf8FromCp932(text::kCloseQuestion.japanese));
  // Only the number of buttons is checked, not their wording.
  EXPECT_EQ(asked.button_texts.size(), 3u);
  // Cancel refuses the close, so the program must still be running once the question has gone.
  AnswerMessageBox(question, IDCANCEL);
  WaitUntil([&] { return !IsWindow(question); }, "the close question to go");
  EXPECT_TRUE(app_->Running());
}

}  // namespace
}  // namespace kestrove::e2e
