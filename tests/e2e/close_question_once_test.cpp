// One close question at a time: a close asked for while the question is open
// (from the taskbar, the title bar, the keyboard) only brings the open
// question back to the front.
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

class CloseQuestionOnceTest : public KestroveTest {};

TEST_F(CloseQuestionOnceTest, ACloseWhileTheQuestionIsOpenOnlyBringsItToTheFront) {
  const Urls history = {"http://a.example/"};
  SeedHistory(history);
  const MainForm form = StartAndWaitForMain();
  form.SetEditText("http://added.example/");
  form.ClickButton(ui::id::kAddButton);
  ASSERT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  HWND application = app().FindTopWindow(ui::kApplicationClass, false);
  ASSERT_NE(application, nullptr);

  Close(form.Hwnd());
  HWND box = app().WaitForMessageBox();
  ASSERT_EQ(ReadMessageBox(box).caption, Utf8FromCp932(text::kCloseQuestionCaption.japanese));

  const std::pair<const char*, std::function<void()>> closes[] = {
      {"taskbar button Close (SC_CLOSE to the application window)", [&] { SysClose(application); }},
      {"close box of the disabled main window (WM_CLOSE)", [&] { Close(form.Hwnd()); }},
  };
  DecoyWindow decoy;
  for (const auto& [name, close] : closes) {
    SCOPED_TRACE(name);
    BringToFront(decoy.Hwnd());
    close();
    Sync(form.Hwnd());
    WaitUntil([&] { return ForegroundWindow() == box; }, "the question to come to the front");
    EXPECT_EQ(app().Windows("#32770").size(), 1u);
    EXPECT_TRUE(IsWindow(box));
  }

  // The one question still decides: No closes without writing.
  AnswerMessageBox(box, IDNO);
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(history));
}

}  // namespace
}  // namespace kestrove::e2e
