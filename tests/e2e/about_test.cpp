// The about window in the running program: opened from the menu, the main
// window disabled meanwhile, every way of closing it, its place kept, the
// program closed from its taskbar button while it is open, and a failing link.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

constexpr char kProgIdClassKey[] = "InternetExplorer.Application\\CLSID";
// A class nobody registered: creating it fails with REGDB_E_CLASSNOTREG.
constexpr char kUnregisteredClass[] = "{6B1E0F4A-2C3D-4E5F-8192-00000000DEAD}";

class AboutTest : public KestroveTest {
 protected:
  // Help menu (Alt+H), then its item "バージョン情報(&A)".
  HWND OpenAbout(const MainForm& main) {
    PressKey(main.Hwnd(), 'H', {VK_MENU});
    PressKey(main.Hwnd(), 'A');
    HWND about = app().WaitForWindow(ui::kAboutWindowClass);
    WaitUntil([&] { return ForegroundWindow() == about; }, "the about window in front");
    return about;
  }

  void WaitClosed(const MainForm& main, HWND about) {
    WaitUntil([&] { return !IsVisible(about); }, "the about window hidden");
    WaitUntil([&] { return IsEnabled(main.Hwnd()) && ForegroundWindow() == main.Hwnd(); },
              "the main window enabled and in front");
  }

  // Alt+F4 to the about window. Sent as one input without waiting for the
  // keys to register: the window closes on the key press, and the releases
  // reach the main window.
  static void PressAltF4(HWND about) {
    BringToFront(about);
    INPUT keys[4]{};
    const WORD order[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
      keys[i].type = INPUT_KEYBOARD;
      keys[i].ki.wVk = order[i];
      keys[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(order[i], MAPVK_VK_TO_VSC));
      keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
  }

  HWND ApplicationWindow() const { return app_->FindTopWindow(ui::kApplicationClass, false); }
};

TEST_F(AboutTest, OpenShowsVersionDisablesMainAndReopensWhereLeft) {
  MainForm main = StartAndWaitForMain();
  HWND about = OpenAbout(main);
  EXPECT_FALSE(IsEnabled(main.Hwnd()));
  EXPECT_EQ(WindowText(about), Utf8FromCp932(text::kAboutCaption.japanese));
  EXPECT_EQ(WindowText(Control(about, ui::id::kAboutNameLabel)), Utf8FromCp932(text::kAboutName.japanese));
  EXPECT_EQ(WindowText(Control(about, ui::id::kAboutMakerLabel)), KESTROVE_MAKER_NAME);
  EXPECT_EQ(WindowText(Control(about, ui::id::kAboutHomePageLink)), KESTROVE_HOME_PAGE);
  EXPECT_EQ(WindowText(Control(about, ui::id::kAboutVersionLabel)), "1.4");
  RECT first;
  GetWindowRect(about, &first);
  EXPECT_EQ(first.left, 239);
  EXPECT_EQ(first.top, 307);

  // The disabled main window ignores its close box.
  SysClose(main.Hwnd());
  Sync(main.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_TRUE(IsVisible(main.Hwnd()));
  EXPECT_TRUE(IsVisible(about));

  // Moved, closed with its close box, opened again: where it was left.
  SetWindowPos(about, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sync(about);
  SysClose(about);
  WaitClosed(main, about);
  EXPECT_EQ(OpenAbout(main), about);
  RECT again;
  GetWindowRect(about, &again);
  EXPECT_EQ(again.left, 100);
  EXPECT_EQ(again.top, 120);
  EXPECT_EQ(WindowText(Control(about, ui::id::kAboutVersionLabel)), "1.4");
  EXPECT_FALSE(IsEnabled(main.Hwnd()));
}

TEST_F(AboutTest, AltF4AndCloseMessageCloseItLikeTheCloseBox) {
  MainForm main = StartAndWaitForMain();
  HWND about = OpenAbout(main);
  PressAltF4(about);
  WaitClosed(main, about);
  EXPECT_TRUE(app().Running());

  OpenAbout(main);
  Close(about);  // WM_CLOSE
  WaitClosed(main, about);
  EXPECT_TRUE(app().Running());
}

TEST_F(AboutTest, TaskbarCloseWhileOpenEndsTheProgram) {
  MainForm main = StartAndWaitForMain();
  OpenAbout(main);
  HWND application = ApplicationWindow();
  ASSERT_NE(application, nullptr);
  SysClose(application);
  EXPECT_EQ(app().WaitForExit(), 0u);
}

TEST_F(AboutTest, TaskbarCloseCancelledAtTheQuestionLeavesBothWindows) {
  MainForm main = StartAndWaitForMain();
  main.SetEditText("http://example.jp/");
  main.ClickButton(ui::id::kAddButton);
  main.WaitForCaption(Utf8FromCp932(text::kCaptionChanged.japanese));
  HWND about = OpenAbout(main);

  SysClose(ApplicationWindow());
  HWND box = app().WaitForMessageBox();
  EXPECT_EQ(ReadMessageBox(box).text, Utf8FromCp932(text::kCloseQuestion.japanese));
  AnswerMessageBox(box, IDCANCEL);
  WaitUntil([&] { return !IsWindow(box); }, "the question closed");
  Sync(main.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_TRUE(IsVisible(about));
  EXPECT_FALSE(IsEnabled(main.Hwnd()));
  EXPECT_EQ(main.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
}

// The browser's class cannot be created: each click shows the error box, and
// the two windows stay as they were.
class AboutLinkFailureTest : public AboutTest {
 protected:
  void SetUp() override {
    AboutTest::SetUp();
    saved_class_ = RegGet(HKEY_CLASSES_ROOT, kProgIdClassKey, "");
    ASSERT_TRUE(saved_class_.has_value()) << "the browser's programmatic identifier is not registered";
    RegSetString(HKEY_CLASSES_ROOT, kProgIdClassKey, "", kUnregisteredClass);
  }
  void TearDown() override {
    AboutTest::TearDown();
    if (saved_class_) RegSet(HKEY_CLASSES_ROOT, kProgIdClassKey, "", *saved_class_);
  }

  // A real click on the link, `eighths` of its width from its left end: the
  // pointer put there, then the left button pressed and released. Clicks far
  // enough apart are never taken for a double click, however fast they come.
  static void ClickLink(HWND about, int eighths) {
    BringToFront(about);
    RECT rect;
    GetWindowRect(Control(about, ui::id::kAboutHomePageLink), &rect);
    ASSERT_TRUE(SetCursorPos(rect.left + (rect.right - rect.left) * eighths / 8, (rect.top + rect.bottom) / 2));
    Sync(about);
    INPUT clicks[2]{};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(2, clicks, sizeof(INPUT)), 2u);
  }

  std::optional<RegValue> saved_class_;
};

TEST_F(AboutLinkFailureTest, EveryClickShowsTheErrorAndKeepsTheWindows) {
  MainForm main = StartAndWaitForMain();
  HWND about = OpenAbout(main);
  for (int eighths : {2, 6}) {
    SCOPED_TRACE(eighths);
    ClickLink(about, eighths);
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
    EXPECT_EQ(info.text, Utf8(L"OLE エラー 80040154."));
    EXPECT_TRUE(info.has_icon);
    AnswerMessageBox(box, IDOK);
    WaitUntil([&] { return !IsWindow(box); }, "the error box closed");
    Sync(about);
    EXPECT_TRUE(IsVisible(about));
    EXPECT_FALSE(IsEnabled(main.Hwnd()));
  }
}

}  // namespace
}  // namespace kestrove::e2e
