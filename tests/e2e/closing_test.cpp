// Closing the main window by every road: the close question when the list
// has unsaved changes, what each answer writes (history, settings file,
// autostart value), an error in the closing steps, and the end of a Windows
// session, where only the question runs.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

const Urls kHistory = {"http://a.example/", "http://b.example/"};
constexpr char kAdded[] = "http://added.example/";

// The settings file as the closing steps write it afresh, option off.
constexpr char kSettingsOff[] = "[Option]\r\nStartUp=0\r\n";

struct Road {
  const char* name;
  std::function<void(const App&, const MainForm&)> close;
};

const Road kRoads[] = {
    {"File > Exit (Alt+F, X)",
     [](const App&, const MainForm& form) {
       PressKey(form.Hwnd(), 'F', {VK_MENU});
       PressKey(form.Hwnd(), 'X');
     }},
    {"close box (WM_CLOSE)", [](const App&, const MainForm& form) { Close(form.Hwnd()); }},
    {"system menu Close (SC_CLOSE)", [](const App&, const MainForm& form) { SysClose(form.Hwnd()); }},
    {"Alt+F4", [](const App&, const MainForm& form) { PressKey(form.Hwnd(), VK_F4, {VK_MENU}); }},
    {"taskbar button Close (SC_CLOSE to the application window)",
     [](const App& app, const MainForm&) {
       HWND application = app.FindTopWindow(ui::kApplicationClass, false);
       if (!application) throw DriverError("no application window");
       SysClose(application);
     }},
};

class ClosingTest : public KestroveTest {
 protected:
  std::string SettingsFile() const { return dir_->File("kestro.ini"); }

  // Started with kHistory, the list changed by an added address.
  MainForm StartChanged() {
    SeedHistory(kHistory);
    MainForm form = StartAndWaitForMain();
    form.SetEditText(kAdded);
    form.ClickButton(id::kAddButton);
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
    return form;
  }

  // Waits for the close question and checks it as the user sees it.
  HWND WaitForQuestion(const MainForm& form) {
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kCloseQuestionCaption.japanese));
    EXPECT_EQ(info.text, Utf8FromCp932(text::kCloseQuestion.japanese));  // the two lines parted by a bare CR
    EXPECT_EQ(info.buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_FALSE(info.has_icon);
    EXPECT_FALSE(IsEnabled(form.Hwnd()));  // modal to the program
    return box;
  }

  // After a refused close: window open and usable, everything as it was,
  // nothing written.
  void ExpectStillOpen(const MainForm& form, HWND box) {
    WaitUntil([&] { return !IsWindow(box); }, "the close question to go");
    Sync(form.Hwnd());
    EXPECT_TRUE(app().Running());
    EXPECT_TRUE(IsVisible(form.Hwnd()));
    EXPECT_TRUE(IsEnabled(form.Hwnd()));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + kAdded);
    EXPECT_EQ(form.Urls(), (Urls{kHistory[0], kHistory[1], kAdded}));
    EXPECT_FALSE(FileExists(SettingsFile()));
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(kHistory));
  }
};

TEST_F(ClosingTest, WithoutChangesEveryRoadClosesWithoutAQuestion) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    RemoveFile(SettingsFile());
    SeedHistory(kHistory);
    const MainForm form = StartAndWaitForMain();
    road.close(app(), form);
    // A question would keep the program from ending.
    EXPECT_EQ(app().WaitForExit(), 0u);
    EXPECT_EQ(ReadFileBytes(SettingsFile()), kSettingsOff);
    EXPECT_FALSE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView).has_value());
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(kHistory));
  }
}

TEST_F(ClosingTest, WithChangesEveryRoadAsksCancelKeepsTheWindowNoClosesWithoutWriting) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    RemoveFile(SettingsFile());
    const MainForm form = StartChanged();

    road.close(app(), form);
    HWND box = WaitForQuestion(form);
    AnswerMessageBox(box, IDCANCEL);
    ExpectStillOpen(form, box);

    road.close(app(), form);
    AnswerMessageBox(WaitForQuestion(form), IDNO);
    EXPECT_EQ(app().WaitForExit(), 0u);
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(kHistory));
    EXPECT_EQ(ReadFileBytes(SettingsFile()), kSettingsOff);
  }
}

TEST_F(ClosingTest, EscapeAndTheQuestionsCloseBoxCancel) {
  const MainForm form = StartChanged();
  const std::pair<const char*, std::function<void(HWND)>> ways[] = {
      {"Escape", [](HWND box) { PressKey(box, VK_ESCAPE); }},
      {"the box's close box", [](HWND box) { SysClose(box); }},
  };
  for (const auto& [name, answer] : ways) {
    SCOPED_TRACE(name);
    Close(form.Hwnd());
    HWND box = WaitForQuestion(form);
    answer(box);
    ExpectStillOpen(form, box);
  }
}

TEST_F(ClosingTest, YesWritesTheHistoryThenTheSettings) {
  const MainForm form = StartChanged();
  Close(form.Hwnd());
  PressKey(WaitForQuestion(form), VK_RETURN);  // Yes is the default answer
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({kHistory[0], kHistory[1], kAdded}));
  EXPECT_EQ(ReadFileBytes(SettingsFile()), kSettingsOff);
}

// After Yes the history is written before the closing steps: with the
// settings file unwritable (a folder stands in its place) the history is
// already replaced when the error shows, and the window stays open.
TEST_F(ClosingTest, YesWritesTheHistoryBeforeTheClosingSteps) {
  ASSERT_TRUE(CreateDirectoryW(Utf16(SettingsFile()).c_str(), nullptr));
  const MainForm form = StartChanged();
  Close(form.Hwnd());
  AnswerMessageBox(WaitForQuestion(form), IDYES);

  HWND error = app().WaitForMessageBox();
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({kHistory[0], kHistory[1], kAdded}));
  const MessageBoxInfo info = ReadMessageBox(error);
  EXPECT_EQ(info.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
  EXPECT_EQ(info.text, SettingsFile() + Utf8(L" に書き込めません."));
  AnswerMessageBox(error, IDOK);
  WaitUntil([&] { return !IsWindow(error); }, "the error box to go");
  Sync(form.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));

  // Nothing is left to ask about.
  ASSERT_TRUE(RemoveDirectoryW(Utf16(SettingsFile()).c_str()));
  Close(form.Hwnd());
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(ReadFileBytes(SettingsFile()), kSettingsOff);
}

// Windows ending the session asks the window whether it may end: only the
// question runs; the settings file and the autostart value are not written.
TEST_F(ClosingTest, EndOfSessionAsksButWritesNoSettings) {
  const MainForm form = StartChanged();
  // Sends the query from another thread, as Windows would, and returns the
  // window's answer once `answer` has dealt with the question (if any).
  auto query = [&](const std::function<void()>& answer) {
    DWORD_PTR result = 0xBAD;
    bool sent = false;
    std::thread windows([&] {
      sent = SendMessageTimeoutA(form.Hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000,
                                 &result) != 0;
    });
    struct Join {
      std::thread& thread;
      ~Join() { thread.join(); }  // also when `answer` throws
    };
    {
      Join join{windows};
      answer();
    }
    EXPECT_TRUE(sent);
    return result;
  };

  EXPECT_EQ(query([&] { AnswerMessageBox(WaitForQuestion(form), IDCANCEL); }), static_cast<DWORD_PTR>(FALSE));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));

  EXPECT_EQ(query([&] { AnswerMessageBox(WaitForQuestion(form), IDNO); }), static_cast<DWORD_PTR>(TRUE));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(kHistory));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));

  EXPECT_EQ(query([&] { AnswerMessageBox(WaitForQuestion(form), IDYES); }), static_cast<DWORD_PTR>(TRUE));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({kHistory[0], kHistory[1], kAdded}));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));

  // No changes left: the window agrees without asking.
  EXPECT_EQ(query([] {}), static_cast<DWORD_PTR>(TRUE));
  EXPECT_EQ(app().FindTopWindow("#32770"), nullptr);

  EXPECT_TRUE(app().Running());
  EXPECT_FALSE(FileExists(SettingsFile()));
  EXPECT_FALSE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView).has_value());
}

}  // namespace
}  // namespace kestrove::e2e
