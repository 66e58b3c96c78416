// The log-on option of each history through the real kestro.exe: the check
// box of the history shown, the settings file and the autostart value written
// at close, and the silent run clearing exactly the chosen histories.
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;

constexpr char kTypedPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\TypedPaths";
const Texts kUrls = {"http://a.example/", "http://b.example/"};
const Texts kPaths = {"C:\\Windows", "\\\\server\\share"};

class LogOnOptionTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, "kestro");
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, "kestro");
  }

  void SeedBoth() {
    SeedHistory(kUrls);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedPathsKey);
    RegCreateKey(HKEY_CURRENT_USER, kTypedPathsKey);
    for (std::size_t i = 0; i < kPaths.size(); ++i) {
      RegSet(HKEY_CURRENT_USER, kTypedPathsKey, "url" + std::to_string(i + 1), RegValue::String(kPaths[i]));
    }
  }
  std::string Ini() const { return dir_->File("kestro.ini"); }
  std::string OptionText(const MainForm& form) const { return WindowText(form.Item(ui::id::kClearAtLogOnBox)); }

  // View > the browser's (I) or File Explorer's (E) address bar, then the
  // caption that says it is shown.
  static void ChooseView(const MainForm& form, char item) {
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), item);
    form.WaitForCaption(Utf8FromCp932(text::kCaption.japanese) +
                        (item == 'E' ? Utf8FromCp932(text::kCaptionExplorer.japanese) : ""));
  }

  // Ticks the boxes asked for, on each history, and closes the window.
  void TickAndClose(bool browser, bool explorer) {
    MainForm form = StartAndWaitForMain();
    if (browser) form.ClickButton(ui::id::kClearAtLogOnBox);
    ChooseView(form, 'E');
    EXPECT_EQ(OptionText(form), Utf8FromCp932(text::kCheckClearHistoryAtStart.japanese));
    EXPECT_FALSE(form.OptionChecked());
    if (explorer) form.ClickButton(ui::id::kClearAtLogOnBox);
    ChooseView(form, 'I');
    EXPECT_EQ(OptionText(form), Utf8FromCp932(text::kCheckClearAtStart.japanese));
    EXPECT_EQ(form.OptionChecked(), browser);
    Close(form.Hwnd());
    EXPECT_EQ(app().WaitForExit(), 0u);
  }

  void SilentRun() {
    Start("/s");
    EXPECT_EQ(app().WaitForExit(), 0u);
  }
};

TEST_F(LogOnOptionTest, ASilentRunClearsExactlyTheTickedHistories) {
  struct Case {
    const char* name;
    bool browser, explorer;
  };
  for (const Case c : {Case{"Explorer's only", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    RemoveFile(Ini());
    SeedBoth();
    TickAndClose(c.browser, c.explorer);
    const auto autostart = RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    ASSERT_TRUE(autostart.has_value());
    EXPECT_EQ(*autostart, RegValue::String("\"" + ExeFolder() + "\\kestro.exe\" /s"));
    EXPECT_EQ(ReadFileBytes(Ini()), std::string(c.browser ? "[Option]\r\nStartUp=-1\r\nStartUpExplorer=-1\r\n"
                                                          : "[Option]\r\nStartUp=0\r\nStartUpExplorer=-1\r\n"));

    SilentRun();
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTypedPathsKey));
    EXPECT_TRUE(RegValueNames(HKEY_CURRENT_USER, kTypedPathsKey).empty());
    EXPECT_EQ(RegValueNames(HKEY_CURRENT_USER, kTypedUrlsKey).size(), c.browser ? 0u : kUrls.size());
    EXPECT_TRUE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView).has_value());
  }
}

TEST_F(LogOnOptionTest, EveryOptionOffLeavesNoAutostartValue) {
  SeedBoth();
  RegSetString(HKEY_LOCAL_MACHINE, kRunKey, "kestro", "\"C:\\elsewhere\\kestro.exe\" /s", kProgramView);
  RegSetString(HKEY_CURRENT_USER, kRunKey, "kestro", "\"C:\\elsewhere\\kestro.exe\" /s");
  TickAndClose(false, false);
  EXPECT_FALSE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView).has_value());
  EXPECT_FALSE(RegGet(HKEY_CURRENT_USER, kRunKey, "kestro").has_value());
  // A user who never ticks another history's option finds the file as before.
  EXPECT_EQ(ReadFileBytes(Ini()), std::string("[Option]\r\nStartUp=0\r\n"));
}

}  // namespace
}  // namespace kestrove::e2e
