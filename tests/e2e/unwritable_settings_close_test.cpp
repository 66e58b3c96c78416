// Closing when the settings file cannot be written (kestro.ini is a folder;
// the tests run as root, which ignores permission bits). The first close shows
// the error and keeps the window, so that the user can remove the cause or
// untick the option; the next close the user asks for shows the error again
// and ends the program, writing nothing further.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/texts.h"
#include "driver.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

// The autostart value found by its exact name; nothing when absent.
std::optional<RegValue> Autostart() {
  const auto values = RegValues(HKEY_LOCAL_MACHINE, kRunKey);
  const auto found = values.find("kestro");
  if (found == values.end()) return std::nullopt;
  return found->second;
}

class UnwritableSettingsCloseTest : public KestroveTest {
 protected:
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro");
  }

  std::string Ini() const { return dir_->File("kestro.ini"); }

  // Waits for the standard error box saying the settings file cannot be
  // written, checks it and presses OK.
  void DismissWriteError() {
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, text::kApplicationTitle);
    EXPECT_EQ(info.text, FormatText(text::kErrorCannotWriteFile, Ini()) + ".");
    EXPECT_EQ(info.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(info.has_icon);
    AnswerMessageBox(box, IDOK);
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, "the error box to close");
  }
};

TEST_F(UnwritableSettingsCloseTest, SecondCloseShowsTheErrorAgainAndEndsWritingNothing) {
  CreateFolder(Ini());
  MainForm form = StartAndWaitForMain();
  form.ClickButton(ui::id::kCheckBox1);
  ASSERT_TRUE(form.OptionChecked());

  // First close, by the close box: the autostart value is written, the
  // settings file is not, and the window stays.
  Close(form.Hwnd());
  DismissWriteError();
  EXPECT_EQ(Autostart(), RegValue::String("\"" + ExeFolder() + "\\kestro.exe\" /s"));
  Sync(form.Hwnd());
  ASSERT_TRUE(app().Running());
  EXPECT_TRUE(IsVisible(form.Hwnd()));

  // Removed, so that a second write would show.
  RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro");

  // Second close, by File > Exit: the same error, then the end of the program.
  Command(form.Hwnd(), ui::id::kExit1);
  DismissWriteError();
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(Autostart(), std::nullopt) << "the autostart value was written again";
  EXPECT_FALSE(FileExists(Ini()));
}

}  // namespace
}  // namespace kestrove::e2e
