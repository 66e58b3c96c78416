// The log-on option of each history through the real kestro.exe: the check
// box of the history shown, the settings file and the autostart value written
// at close, and the silent run clearing exactly the chosen histories.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;

const Texts kUrls = {"http://a.example/", "http://b.example/"};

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

  // The browser's history, and the Run box's with a value it does not list.
  void SeedBoth() {
    SeedHistory(kUrls);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kRunMruKey);
    RegCreateKey(HKEY_CURRENT_USER, kRunMruKey);
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "a", RegValue::String("notepad\\1"));
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "b", RegValue::String("cmd\\1"));
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "MRUList", RegValue::String("ba"));
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "other", RegValue::String("kept"));
  }
  std::string Ini() const { return dir_->File("kestro.ini"); }
  std::string OptionText(const MainForm& form) const { return WindowText(form.Item(ui::id::kClearAtLogOnBox)); }

  // View > the browser's address bar (I) or the Run box (R), then the
  // caption that says it is shown.
  static void ChooseView(const MainForm& form, char item) {
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), item);
    form.WaitForCaption(Utf8FromCp932(text::kCaption.japanese) +
                        (item == 'R' ? Utf8FromCp932(text::kCaptionRun.japanese) : ""));
  }

  // Ticks the boxes asked for, on each history, and closes the window.
  void TickAndClose(bool browser, bool run) {
    MainForm form = StartAndWaitForMain();
    if (browser) form.ClickButton(ui::id::kClearAtLogOnBox);
    ChooseView(form, 'R');
    EXPECT_EQ(OptionText(form), Utf8FromCp932(text::kCheckClearHistoryAtStart.japanese));
    EXPECT_FALSE(form.OptionChecked());
    if (run) form.ClickButton(ui::id::kClearAtLogOnBox);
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
    bool browser, run;
  };
  for (const Case c : {Case{"the Run box's only", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    RemoveFile(Ini());
    SeedBoth();
    TickAndClose(c.browser, c.run);
    const auto autostart = RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    ASSERT_TRUE(autostart.has_value());
    EXPECT_EQ(*autostart, RegValue::String("\"" + ExeFolder() + "\\kestro.exe\" /s"));
    EXPECT_EQ(ReadFileBytes(Ini()), std::string(c.browser ? "[Option]\r\nStartUp=-1\r\nStartUpRun=-1\r\n"
                                                          : "[Option]\r\nStartUp=0\r\nStartUpRun=-1\r\n"));

    SilentRun();
    // The Run box's key stays, with its other values: MRUList empty, no letter.
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey),
              (std::map<std::string, RegValue>{{"MRUList", RegValue::String("")}, {"other", RegValue::String("kept")}}));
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
