// The program for a user whose UI language is not Japanese (Wine under an
// English locale: UI language English, code page 1252): every text it shows
// reads in English. Texts are read back through the wide functions and
// compared with the English column of the program's own texts. Runs in the
// second Wine prefix only (scripts/test-one.sh e2e_tests 'OtherCodePage*').
#include <gtest/gtest.h>

#include <windows.h>

#include <iostream>
#include <memory>
#include <optional>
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

// Converts the wide English column to UTF-8, the form in which the window readers' results are
// compared in this file.
std::string En(const text::Text& t) { return Utf8(t.english); }

// The English error box's text: the message with the "." the error box adds
// after a last character greater than ".".
std::string ErrorBoxEn(const text::Text& message_template, const std::string& argument) {
  // The template must contain "%s": without it find gives npos and replace throws
  // std::out_of_range. Only the first "%s" is filled in. A filled message ending in "e" (0x65)
  // then gains a ".", while one ending in "." (0x2E) or ")" (0x29) stays as it is.
  std::string message = En(message_template);
  message.replace(message.find("%s"), 2, argument);
  return message.back() > '.' ? message + "." : message;
}

// Stops a test before its body when the UI language is Japanese, since comparisons with the
// English column would mean nothing there.
class OtherCodePageEnglishTest : public OtherCodePageFixture {
 protected:
  void SetUp() override {
    OtherCodePageFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be looked
    // for here before going on.
    if (HasFatalFailure()) return;
    // Compares the primary language alone, so the country part of the language identifier plays no
    // role. A fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE)
        << "this suite needs a UI language other than Japanese: run it without LC_MESSAGES=ja_JP.UTF-8";
  }
};

TEST_F(OtherCodePageEnglishTest, WindowControlsAndStatusReadInEnglish) {
  const MainForm form = StartAndWaitForMain();
  EXPECT_EQ(WindowText(form.Hwnd()), En(text::kCaption));
  // The main window is owned by a second window, which carries the application title; it is
  // reached as the owner because it is no child control of the form.
  HWND application = GetWindow(form.Hwnd(), GW_OWNER);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(WindowText(application), En(text::kApplicationTitle));

  struct Labelled {
    int id;
    const text::Text& text;
  };
  // Pairs a control's id with the text it must show. The members are references into the program's
  // own texts, so a reworded text needs no change here.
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
  // The trace adds the control id to a failure, and EXPECT lets the remaining controls be checked
  // after one is wrong.
  for (const Labelled& c : controls) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(WindowText(form.Item(c.id)), En(c.text));
  }

  // Each command's sentence, in the order a user might meet them.
  HWND status = form.Item(id::kStatusBar);
  // From here on the steps build on one another. The list goes from the seeded address to seeded
  // plus added, then to added alone after the delete, then to empty, so moving a step changes the
  // sentences expected after it.
  EXPECT_EQ(StatusText(status), En(text::kStatusRegistryRead));
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusAddedPrefix) + "http://added.example/");
  EXPECT_EQ(WindowText(form.Hwnd()), En(text::kCaptionChanged));
  // The same address a second time: it is dropped as a repeat, and the status says so instead of
  // naming the address.
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusRepeatDropped));
  // Delete must find neither text in the edit field nor a selected entry. CB_SETCURSEL with -1
  // clears the selection and returns CB_ERR even on success, so its result is not looked at.
  form.SetEditText("");
  SendMessageW(form.Item(id::kAddressBox), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  form.ClickButton(id::kDeleteButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusNothingSelected));
  // Entry 0 is the seeded address, not the one added above, and the status sentence ends with the
  // address that was removed.
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusDeletedPrefix) + "http://www.example.jp/");
  // The added address is still listed, so the first click clears something and the second finds an
  // empty list.
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusAllCleared));
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusNothingToClear));
  // An emptied list can be written too, and writing takes the changed marker off the caption.
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(StatusText(status), En(text::kStatusRegistryWritten));
  EXPECT_EQ(WindowText(form.Hwnd()), En(text::kCaption));
}

TEST_F(OtherCodePageEnglishTest, MenuReadsInEnglish) {
  StartAndWaitForMain();
  // The menu reader indents the items of a menu by two spaces; the menus' own names stand without
  // indent.
  const auto sub = [](const text::Text& t) { return "  " + En(t); };
  // Follows the reader's notation: "-" for a separator, a tab before the shortcut, "(greyed)" for
  // a disabled item. Undo is greyed because nothing has been edited yet.
  std::vector<std::string> expected = {
      En(text::kMenuFile),    sub(text::kMenuOpen) + "\tCtrl+O",  sub(text::kMenuSave) + "\tCtrl+S",  "  -",
      sub(text::kMenuReload) + "\tF5", sub(text::kMenuWrite), "  -",     sub(text::kMenuExit),
      En(text::kMenuEdit),    sub(text::kMenuUndo) + "\tCtrl+Z (greyed)", "  -", sub(text::kMenuAdd), "  -",
      sub(text::kMenuDelete), sub(text::kMenuClear), sub(text::kMenuDeleteMatching),
      En(text::kMenuView),
  };
  // One item per history, the first shown.
  for (const HistoryKind& kind : HistoryKinds()) {
    // Only the first kind gets the radio mark "(o)". It is recognised by its address, so the loop
    // variable has to stay a reference; a copy would never match.
    expected.push_back(sub(*kind.menu_text) + (&kind == &HistoryKinds().front() ? " (o)" : ""));
  }
  // The Help menu is appended after the loop because the number of View items above it depends on
  // HistoryKinds().
  expected.insert(expected.end(), {En(text::kMenuHelp), sub(text::kMenuAbout), "  -", sub(text::kMenuHelpPage) + "\tF1"});
  EXPECT_EQ(MenuTexts(*app_), expected);
}

// Each history's caption through the View menu's access keys, in English, in
// its longest form (with the changed marker), fits the title bar beside the
// icon and the three buttons, measured with the system's caption font.
TEST_F(OtherCodePageEnglishTest, EachHistorysCaptionReadsInEnglishAndFits) {
  const MainForm form = StartAndWaitForMain();
  NONCLIENTMETRICSW metrics{};
  // The call needs the structure's size filled in beforehand to know which layout it is given.
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  ASSERT_NE(font, nullptr);
  // A screen device context is enough for measuring. The caption font must be selected into it, or
  // the widths would be those of its default font.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  struct Case {
    char item;
    const text::Text& suffix;
  };
  // The item characters are the access keys within the View menu. The browser's history is not in
  // the table, so every round switches away from a different history and the caption really
  // changes.
  const Case cases[] = {
      {'E', text::kCaptionExplorer},
      {'R', text::kCaptionRun},
      {'D', text::kCaptionRemoteDesktop},
      {'N', text::kCaptionNetworkDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Alt+V opens the View menu, and the plain key then picks the item.
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), c.item);
    // Waits for the caption without the changed marker, as nothing has been edited. The longer
    // form is only measured below, not brought about in the window.
    form.WaitForCaption(En(text::kCaption) + En(c.suffix));
    const std::wstring longest = std::wstring(text::kCaptionChanged.english) + c.suffix.english;
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &extent));
    RECT window{};
    ASSERT_TRUE(GetWindowRect(form.Hwnd(), &window));
    // Width the caption text cannot use: small icon, three title bar buttons, the frame on both
    // sides and 16 pixels more. With an icon of 16, buttons of 18 and a frame of 4 that is 16 + 54
    // + 8 + 16 = 94, so a window 400 wide leaves 306 for the text.
    const int taken = GetSystemMetrics(SM_CXSMICON) + 3 * GetSystemMetrics(SM_CXSIZE) +
                      2 * GetSystemMetrics(SM_CXFRAME) + 16;
    // Printed on success as well, so the log shows how much room a longer wording would have.
    std::cout << "caption \"" << Utf8(longest) << "\" " << extent.cx << " px of " << (window.right - window.left - taken)
              << " px\n";
    EXPECT_LE(extent.cx + taken, window.right - window.left);
  }
  // The old font goes back first: a font must not be deleted while it is selected into a device
  // context.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
}

TEST_F(OtherCodePageEnglishTest, MessageBoxesAndAboutWindowReadInEnglish) {
  // The Japanese page beside the program does not count: the English one is
  // looked for.
  WriteFileBytes(dir_->File("readme.html"), "<html></html>\r\n");
  const MainForm form = StartAndWaitForMain();

  Command(form.Hwnd(), id::kMenuHelp);
  HWND missing = app_->WaitForMessageBox();
  const MessageBoxInfo help = ReadMessageBox(missing);
  EXPECT_EQ(help.caption, En(text::kHelpMissingCaption));
  EXPECT_EQ(help.text, En(text::kHelpMissing));
  AnswerMessageBox(missing, IDOK);
  // The answer alone does not mean the box has closed; the next command waits until its window no
  // longer exists.
  WaitUntil([&] { return !IsWindow(missing); }, "the box to go");

  Command(form.Hwnd(), id::kMenuAbout);
  HWND about = app_->WaitForWindow(ui::kAboutWindowClass);
  EXPECT_EQ(WindowText(about), En(text::kAboutCaption));
  EXPECT_EQ(WindowText(Control(about, id::kAboutNameLabel)), En(text::kAboutName));
  EXPECT_EQ(WindowText(Control(about, id::kAboutVersionLabel)), En(text::kVersion));
  Close(about);
  // Waits for two things, the about window out of sight and the main window enabled again, since
  // the steps below work the main window.
  WaitUntil([&] { return !IsVisible(about) && IsEnabled(form.Hwnd()); }, "the about window to close");

  // An unwritten change is what makes closing ask.
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  Close(form.Hwnd());
  HWND question = app_->WaitForMessageBox();
  const MessageBoxInfo asked = ReadMessageBox(question);
  EXPECT_EQ(asked.caption, En(text::kCloseQuestionCaption));
  EXPECT_EQ(asked.text, En(text::kCloseQuestion));
  // Checks how many buttons there are, not their wording.
  EXPECT_EQ(asked.button_texts.size(), 3u);
  // Cancel must leave the program running, which the last line confirms.
  AnswerMessageBox(question, IDCANCEL);
  WaitUntil([&] { return !IsWindow(question); }, "the close question to go");
  EXPECT_TRUE(app_->Running());
}

// Errors raised while the window is made: the standard error box, in English,
// with its caption the application title.
TEST_F(OtherCodePageEnglishTest, ErrorBoxesReadInEnglish) {
  // The arrange member is a plain function pointer, so its lambdas can capture nothing and get the
  // folder as an argument.
  struct Case {
    const char* name;
    void (*arrange)(const ScratchDir& dir);
    std::string expected;
  };
  // Both cases spoil something read at startup: url1 becomes a number instead of text, or StartUp
  // gets the word "abc". The error names the value "url1" in the first case and the offending text
  // "abc" in the second.
  const Case cases[] = {
      {"a history value that is no text",
       [](const ScratchDir&) { RegSet(HKEY_CURRENT_USER, kTypedUrlsKey, "url1", RegValue::Dword(7)); },
       ErrorBoxEn(text::kErrorWrongDataType, "url1")},
      {"a settings value that is no truth value",
       [](const ScratchDir& dir) { WriteFileBytes(dir.File("kestro.ini"), "[Option]\r\nStartUp=abc\r\n"); },
       ErrorBoxEn(text::kErrorNotBoolean, "abc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeding and removing the settings file undo the previous round, and arrange follows them
    // because it overwrites part of what they set up. All of it must precede the start, when the
    // program reads both.
    SeedHistory({"http://www.example.jp/"});
    RemoveFile(dir_->File("kestro.ini"));
    c.arrange(*dir_);
    // Started directly rather than through StartAndWaitForMain, because the error box comes up
    // while the main window is still being made.
    app_ = std::make_unique<App>(dir_->File("kestro.exe"), "");
    HWND box = app_->WaitForMessageBox();
    const MessageBoxInfo error = ReadMessageBox(box);
    EXPECT_EQ(error.caption, En(text::kApplicationTitle));
    EXPECT_EQ(error.text, c.expected);
    AnswerMessageBox(box, IDOK);
    // Ends this round's program before the next round changes the registry and the settings file.
    app_.reset();
  }
}

// .html opens with a command that writes the file it was asked to open into
// `record`, for as long as this object lives. (Wine's shell reads
// associations from the classes root only.)
class HtmlRecorder {
 public:
  // The initialisers read the old state before the body overwrites it. The path in `record` stands
  // unquoted in the command, so it must contain no spaces. There is none before ">" either,
  // because echo would write it to the file.
  explicit HtmlRecorder(const std::string& record)
      : existed_(RegKeyExists(HKEY_CLASSES_ROOT, kHtmlKey)), saved_(RegGet(HKEY_CLASSES_ROOT, kHtmlKey, "")) {
    RegSetString(HKEY_CLASSES_ROOT, kHtmlKey, "", kProgId);
    RegSetString(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\shell\\open\\command", "",
                 "C:\\windows\\system32\\cmd.exe /c echo %1>" + record);
  }
  ~HtmlRecorder() {
    RegDeleteKeyTree(HKEY_CLASSES_ROOT, kProgId);
    // Three earlier states are told apart: a default value to put back, a key without one, and no
    // key at all. An empty saved_ alone would not separate the last two, hence existed_.
    if (saved_) {
      RegSet(HKEY_CLASSES_ROOT, kHtmlKey, "", *saved_);
    } else if (existed_) {
      // Removes only the default value, so whatever else the key held stays.
      RegDeleteValueIfAny(HKEY_CLASSES_ROOT, kHtmlKey, "");
    } else {
      RegDeleteKeyTree(HKEY_CLASSES_ROOT, kHtmlKey);
    }
  }
  // A copy would restore the association a second time when destroyed.
  HtmlRecorder(const HtmlRecorder&) = delete;
  HtmlRecorder& operator=(const HtmlRecorder&) = delete;

 private:
  static constexpr char kHtmlKey[] = ".html";
  static constexpr char kProgId[] = "Kestrove.E2E.HtmlRecorder";
  bool existed_;
  std::optional<RegValue> saved_;
};

// Help > Help opens readme-en.html beside the program.
TEST_F(OtherCodePageEnglishTest, HelpOpensTheEnglishPage) {
  const std::string record = dir_->File("opened.txt");
  // Declared before the form and kept until the test ends, so the association is in place when the
  // page is opened.
  const HtmlRecorder recorder(record);
  // Both pages exist, so the recorded name shows which one the program chose.
  WriteFileBytes(dir_->File("readme.html"), "<html></html>\r\n");
  WriteFileBytes(dir_->File("readme-en.html"), "<html></html>\r\n");

  const MainForm form = StartAndWaitForMain();
  Command(form.Hwnd(), id::kMenuHelp);
  WaitUntil(
      [&] {
        // The file may be missing or still incomplete when polled. A missing one counts as empty,
        // and the record is complete once it ends in a line break. The size test comes first
        // because size() - 2 would wrap around for shorter contents.
        const std::string line = ReadFileBytes(record).value_or("");
        return line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
      },
      "the page to be opened");
  EXPECT_EQ(ReadFileBytes(record), dir_->File("readme-en.html") + "\r\n");
  // "#32770" is the window class of dialogs and message boxes: no box may appear when the page is
  // found.
  EXPECT_EQ(app_->FindTopWindow("#32770"), nullptr);
}

}  // namespace
}  // namespace kestrove::e2e
