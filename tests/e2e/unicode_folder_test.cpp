// The program copied into a folder whose name code page 932 cannot hold, on a
// code-page-932 system: its settings file, its autostart value and its help
// page are found there. Paths are made and read through the wide functions.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;

// The help page opens through the test's own association for .html, which
// records that it was asked to open something.
class UnicodeFolderTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    html_key_existed_ = RegKeyExists(HKEY_CLASSES_ROOT, ".html");
    saved_html_ = RegGet(HKEY_CLASSES_ROOT, ".html", "");
    record_ = dir_->File("opened.txt");
    RegSetString(HKEY_CLASSES_ROOT, ".html", "", kProgId);
    RegSetString(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\shell\\open\\command", "",
                 "C:\\windows\\system32\\cmd.exe /c echo %1>" + record_);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    RegDeleteKeyTree(HKEY_CLASSES_ROOT, kProgId);
    if (saved_html_) {
      RegSet(HKEY_CLASSES_ROOT, ".html", "", *saved_html_);
    } else if (html_key_existed_) {
      RegDeleteValueIfAny(HKEY_CLASSES_ROOT, ".html", "");
    } else {
      RegDeleteKeyTree(HKEY_CLASSES_ROOT, ".html");
    }
  }

  static constexpr char kProgId[] = "Kestrove.E2E.UnicodeHtmlRecorder";
  bool html_key_existed_ = false;
  std::optional<RegValue> saved_html_;
  std::string record_;
};

TEST_F(UnicodeFolderTest, SettingsAutostartAndHelpPageBesideTheProgram) {
  const ScratchDir folder(TempFolder() + "\\" + Utf8(L"kestrove-e2e-José-한국"));
  const std::string exe = folder.File("kestro.exe");
  CopyFileTo(KestroExe(), exe);
  WriteFileBytes(folder.File("readme.html"), "<html><body>help</body></html>\r\n");

  // Ticked and closed: both written, naming this folder exactly.
  {
    const auto app = std::make_unique<App>(exe, "");
    const MainForm form(app->WaitForWindow(ui::kMainWindowClass));
    form.ClickButton(id::kClearAtLogOnBox);
    ASSERT_TRUE(form.OptionChecked());
    Close(form.Hwnd());
    WaitUntil([&] { return !app->Running() || app->FindTopWindow("#32770") != nullptr; },
              "the program to end or show a box");
    if (HWND box = app->FindTopWindow("#32770")) {
      ADD_FAILURE() << "closing showed a box: " << ReadMessageBox(box).text;
    }
  }
  EXPECT_EQ(ReadFileBytes(folder.File("kestro.ini")), "[Option]\r\nStartUp=-1\r\n");
  EXPECT_EQ(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView), RegValue::String("\"" + exe + "\" /s"));

  // Read at the next start; the help page beside it is found and opened.
  const auto app = std::make_unique<App>(exe, "");
  const MainForm form(app->WaitForWindow(ui::kMainWindowClass));
  EXPECT_TRUE(form.OptionChecked());
  Command(form.Hwnd(), id::kMenuHelp);
  WaitUntil([&] { return FileExists(record_) || app->FindTopWindow("#32770") != nullptr; },
            "the help page to open or a box to appear");
  if (HWND box = app->FindTopWindow("#32770")) {
    ADD_FAILURE() << "a box instead of the help page: " << ReadMessageBox(box).text;
  }
  EXPECT_TRUE(FileExists(record_));
}

}  // namespace
}  // namespace kestrove::e2e
