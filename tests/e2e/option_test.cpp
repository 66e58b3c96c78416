// The option to clear the history at every log-on, through the real
// kestro.exe: the autostart value and kestro.ini written at close and read at
// start and by the reload command, a renamed copy in other folders, a stored
// value that is no truth value, a settings file that cannot be written, and
// silent runs that keep or drop the autostart value.
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
using Bytes = std::optional<std::string>;  // a file's content; nothing when missing

// The autostart value for an executable in `folder` (with its trailing
// separator): the quoted path of kestro.exe there, a blank, "/s".
RegValue AutostartFor(const std::string& folder) { return RegValue::String("\"" + folder + "kestro.exe\" /s"); }

// The autostart value found by its exact name in the registry view `view`;
// nothing when absent.
std::optional<RegValue> Autostart(REGSAM view = kProgramView) {
  const auto values = RegValues(HKEY_LOCAL_MACHINE, kRunKey, view);
  const auto found = values.find("kestro");
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// A value left by a run from another folder.
void SetStaleAutostart() { RegSetString(HKEY_LOCAL_MACHINE, kRunKey, "kestro", "\"C:\\elsewhere\\kestro.exe\" /s", kProgramView); }

// The standard error box's text: the message with the "." the box appends.
// The driver reads it through the ANSI functions, so it comes back in code
// page 932 like the templates.
std::string ErrorBoxFor(const std::string& message_template, const std::string& argument) {
  std::string message = message_template;
  message.replace(message.find("%s"), 2, argument);
  return message + ".";
}

constexpr char kOn[] = "[Option]\r\nStartUp=-1\r\n";
constexpr char kOff[] = "[Option]\r\nStartUp=0\r\n";

class OptionTest : public KestroveTest {
 protected:
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
  }

  std::string Folder() const { return ExeFolder() + "\\"; }
  std::string Ini() const { return dir_->File("kestro.ini"); }

  // Replaces the settings file by `bytes`, or removes it.
  static void SetFile(const std::string& path, const Bytes& bytes) {
    RemoveFile(path);
    if (bytes) WriteFileBytes(path, *bytes);
  }

  MainForm StartCopy(const std::string& exe) {
    app_.reset();
    app_ = std::make_unique<App>(exe, "");
    return MainForm(app_->WaitForWindow(ui::kMainWindowClass));
  }

  void Tick(const MainForm& form, bool checked) {
    form.ClickButton(ui::id::kClearAtLogOnBox);
    EXPECT_EQ(form.OptionChecked(), checked);
  }

  // Closes the window as its close box does (WM_CLOSE) and expects a clean end.
  void CloseAndExpectExit(const MainForm& form) {
    Close(form.Hwnd());
    EXPECT_EQ(app().WaitForExit(), 0u);
  }

  // Waits for the standard error box, checks it and presses OK.
  void DismissErrorBox(const std::string& text) {
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
    EXPECT_EQ(info.text, text);
    EXPECT_EQ(info.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(info.has_icon);
    AnswerMessageBox(box, IDOK);
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, "the error box to close");
  }

  bool MessageBoxShown() { return app().FindTopWindow("#32770") != nullptr; }

  // Two runs of `exe`, whose folder is `folder` (with its separator): the first
  // ticks the box and closes, the second finds it ticked from its own settings
  // file, clears it and closes.
  void TickThenClearFrom(const std::string& exe, const std::string& folder) {
    const std::string ini = folder + "kestro.ini";
    SetStaleAutostart();
    {
      MainForm form = StartCopy(exe);
      EXPECT_FALSE(form.OptionChecked());
      Tick(form, true);
      CloseAndExpectExit(form);
      EXPECT_EQ(Autostart(), AutostartFor(folder));
      EXPECT_EQ(ReadFileBytes(ini), Bytes(kOn));
    }
    {
      MainForm form = StartCopy(exe);
      EXPECT_TRUE(form.OptionChecked());
      Tick(form, false);
      CloseAndExpectExit(form);
      EXPECT_EQ(Autostart(), std::nullopt);
      EXPECT_EQ(ReadFileBytes(ini), Bytes(kOff));
    }
  }
};

TEST_F(OptionTest, CloseWritesTheAutostartValueAndTheSettingsFileFromTheCheckBox) {
  struct Case {
    const char* name;
    Bytes ini_before;
    bool stale_autostart;   // a value "kestro" left by a run from elsewhere
    bool checked_at_start;
    bool tick;              // click the box once before closing
    bool by_menu;           // close by the menu item 終了(&X), else by WM_CLOSE
    Bytes ini_after;
  };
  const Case cases[] = {
      {"no settings file, box ticked", std::nullopt, false, false, true, false, kOn},
      {"no settings file, box left clear, no value to delete", std::nullopt, false, false, false, true, kOff},
      {"stored off, stale value removed", kOff, true, false, false, false, kOff},
      {"stored on, stale value rewritten for this folder", kOn, true, true, false, true, kOn},
      {"other sections and keys kept",
       "[General]\r\nName=x\r\n;note\r\n[Option]\r\nColour=blue\r\nStartUp=0\r\nZ=1\r\n[Tail]\r\nk=v\r\n", false, false,
       true, false,
       "[General]\r\nName=x\r\n;note\r\n[Option]\r\nColour=blue\r\nStartUp=-1\r\nZ=1\r\n[Tail]\r\nk=v\r\n"},
      {"lower-case section and key replaced in place", "[option]\r\nstartup=-1\r\n[Tail]\r\nk=v\r\n", true, true, true,
       false, "[option]\r\nstartup=0\r\n[Tail]\r\nk=v\r\n"},
      {"key added to its section", "[Option]\r\nColour=blue\r\n[Tail]\r\nk=v\r\n", false, false, true, false,
       "[Option]\r\nColour=blue\r\nStartUp=-1\r\n[Tail]\r\nk=v\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFile(Ini(), c.ini_before);
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    if (c.stale_autostart) SetStaleAutostart();

    MainForm form = StartAndWaitForMain();
    EXPECT_EQ(form.OptionChecked(), c.checked_at_start);
    const bool checked = c.tick ? !c.checked_at_start : c.checked_at_start;
    if (c.tick) Tick(form, checked);
    // Ticking writes nothing and changes neither the caption nor the status line.
    EXPECT_EQ(ReadFileBytes(Ini()), c.ini_before);
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));

    if (c.by_menu) {
      Command(form.Hwnd(), ui::id::kMenuExit);
      EXPECT_EQ(app().WaitForExit(), 0u);
    } else {
      CloseAndExpectExit(form);
    }
    EXPECT_EQ(Autostart(), checked ? std::optional(AutostartFor(Folder())) : std::nullopt);
    // Only in the program's own view: Windows runs both views' run keys, and
    // a copy in the other would start the program twice.
    EXPECT_EQ(Autostart(kOtherView), std::nullopt);
    EXPECT_EQ(ReadFileBytes(Ini()), c.ini_after);
  }
}

// A renamed copy in a folder with blanks and a double-byte name whose second
// byte is 0x5C (表 is 95 5C in CP932) still names kestro.exe in its folder.
TEST_F(OptionTest, RenamedCopyInAFolderWithBlanksAndDoubleByteName) {
  ScratchDir folder(Utf8(L"C:\\kestrove-e2e\\option\\My 表示 Tools"));
  const std::string exe = folder.File(Utf8(L"表示 copy.exe"));
  CopyFileTo(KestroExe(), exe);
  TickThenClearFrom(exe, folder.Path() + "\\");
}

// The drive R: is mapped to this folder by a link in the prefix's dosdevices
// that scripts/lib.sh makes: under Wine 8 a drive defined from a Windows
// program (DefineDosDevice, subst) is not seen by file access.
constexpr char kRootDrive[] = "R:";
constexpr char kRootDriveFolder[] = "C:\\kestrove-e2e\\drive-r";

TEST_F(OptionTest, CopyAtTheRootOfADrive) {
  ScratchDir folder(kRootDriveFolder);
  WriteFileBytes(folder.File("probe"), "");
  if (!FileExists(std::string(kRootDrive) + "\\probe")) {
    GTEST_SKIP() << "drive " << kRootDrive << " is not mapped to " << kRootDriveFolder
                 << " (prepare_prefix in scripts/lib.sh maps it)";
  }
  RemoveFile(folder.File("probe"));
  const std::string exe = std::string(kRootDrive) + "\\kestro.exe";
  CopyFileTo(KestroExe(), exe);
  TickThenClearFrom(exe, std::string(kRootDrive) + "\\");
}

TEST_F(OptionTest, ValueThatIsNoTruthValueShowsTheErrorBoxAtStart) {
  SetFile(Ini(), "[Option]\r\nStartUp=abc\r\n");
  const std::string box_text = ErrorBoxFor(Utf8FromCp932(text::kErrorNotBoolean.japanese), "abc");

  // Ordinary run: the history was read and cleaned up (a repeat dropped), but
  // the reload's own sentence and caption were not set.
  SeedHistory({"http://a.example/", "http://b.example/", "http://a.example/"});
  Start();
  DismissErrorBox(box_text);
  MainForm form(app().WaitForWindow(ui::kMainWindowClass));
  EXPECT_EQ(form.Urls(), (Urls{"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRepeatDropped.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_FALSE(form.OptionChecked());

  // A later reload fails the same way and goes on with the reloaded list; the
  // status line and the changed marker of the add before it stay.
  form.SetEditText("http://added.example/");
  form.ClickButton(ui::id::kAddButton);
  form.WaitForCaption(Utf8FromCp932(text::kCaptionChanged.japanese));
  const std::string added_status = form.Status();
  SeedHistory({"http://c.example/"});
  Click(form.Item(ui::id::kReloadButton));
  DismissErrorBox(box_text);
  Sync(form.Hwnd());
  EXPECT_EQ(form.Urls(), Urls{"http://c.example/"});
  EXPECT_EQ(form.Status(), added_status);
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  app().Kill();

  // Silent run: it stays open as an ordinary run and leaves the history and
  // the autostart value alone.
  SeedHistory({"http://a.example/", "http://b.example/"});
  SetStaleAutostart();
  const auto autostart_before = Autostart();
  Start("/s");
  DismissErrorBox(box_text);
  MainForm silent(app().WaitForWindow(ui::kMainWindowClass));
  BringToFront(silent.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_FALSE(MessageBoxShown());
  EXPECT_EQ(silent.Urls(), (Urls{"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(silent.Status(), Utf8FromCp932(text::kStatusPleaseLoad.japanese));
  EXPECT_EQ(silent.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(Autostart(), autostart_before);
  EXPECT_EQ(ReadFileBytes(Ini()), Bytes("[Option]\r\nStartUp=abc\r\n"));
}

TEST_F(OptionTest, SilentRunKeepsTheAutostartValueOnlyWhenTheOptionIsOn) {
  struct Case {
    const char* name;
    Bytes ini_before;
    bool kept;
    Bytes ini_after;
  };
  const Case cases[] = {
      {"stored on", kOn, true, kOn},
      {"stored off", kOff, false, kOff},
      {"no settings file", std::nullopt, false, kOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFile(Ini(), c.ini_before);
    SetStaleAutostart();
    SeedHistory({"http://a.example/"});
    Start("/s");
    EXPECT_EQ(app().WaitForExit(), 0u);
    EXPECT_EQ(Autostart(), c.kept ? std::optional(AutostartFor(Folder())) : std::nullopt);
    EXPECT_EQ(ReadFileBytes(Ini()), c.ini_after);
    EXPECT_TRUE(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
  }
}

// kestro.ini is a folder: the close fails before the autostart value, which
// stays as it was, and the window stays open, so the user can remove the
// cause and close again.
TEST_F(OptionTest, SettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
  CreateFolder(Ini());
  SetStaleAutostart();
  MainForm form = StartAndWaitForMain();
  EXPECT_FALSE(MessageBoxShown()) << "reading a settings file that is a folder shows nothing";
  EXPECT_FALSE(form.OptionChecked());
  Tick(form, true);

  Close(form.Hwnd());
  DismissErrorBox(ErrorBoxFor(Utf8FromCp932(text::kErrorCannotWriteFile.japanese), Ini()));
  EXPECT_EQ(Autostart(), RegValue::String("\"C:\\elsewhere\\kestro.exe\" /s"))
      << "settings that cannot be stored register no log-on entry";
  Sync(form.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_TRUE(IsVisible(form.Hwnd()));

  RemoveFolder(Ini());
  CloseAndExpectExit(form);
  EXPECT_EQ(Autostart(), AutostartFor(Folder()));
  EXPECT_EQ(ReadFileBytes(Ini()), Bytes(kOn));
}

// The machine's run key as a standard user meets it, for as long as it lives.
class ReadOnlyRunKey {
 public:
  ReadOnlyRunKey() { RegSetAccess(HKEY_LOCAL_MACHINE, kRunKey, kReadOnlyKey); }
  ~ReadOnlyRunKey() { RegSetAccess(HKEY_LOCAL_MACHINE, kRunKey, kOpenKey); }
  ReadOnlyRunKey(const ReadOnlyRunKey&) = delete;
  ReadOnlyRunKey& operator=(const ReadOnlyRunKey&) = delete;
};

// A machine entry from an earlier run as administrator, which this user may
// not remove: the close says so, naming the key, and the program ends.
TEST_F(OptionTest, AMachineEntryThatCannotBeRemovedIsSaidAndTheCloseGoesOn) {
  SetStaleAutostart();
  {
    const ReadOnlyRunKey read_only;
    MainForm form = StartAndWaitForMain();
    ASSERT_FALSE(form.OptionChecked());
    Close(form.Hwnd());
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    std::string notice = Utf8FromCp932(text::kNoticeRunEntryStays.japanese);
    notice.replace(notice.find("%s"), 2, std::string("HKEY_LOCAL_MACHINE\\") + kRunKey);
    EXPECT_EQ(info.text, notice);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
    EXPECT_EQ(info.buttons, std::vector<int>{IDOK});
    AnswerMessageBox(box, IDOK);
    EXPECT_EQ(app().WaitForExit(), 0u);
  }
  EXPECT_EQ(Autostart(), RegValue::String("\"C:\\elsewhere\\kestro.exe\" /s"));
  EXPECT_EQ(ReadFileBytes(Ini()), Bytes(kOff));
}

// A user who cannot remove the cause can still end the program: the next
// close after a failed one shows the error again and then ends it.
TEST_F(OptionTest, SecondFailingCloseInARowEndsTheProgram) {
  CreateFolder(Ini());
  MainForm form = StartAndWaitForMain();
  Tick(form, true);

  const std::string box_text = ErrorBoxFor(Utf8FromCp932(text::kErrorCannotWriteFile.japanese), Ini());
  Close(form.Hwnd());
  DismissErrorBox(box_text);
  Sync(form.Hwnd());
  ASSERT_TRUE(app().Running());
  ASSERT_TRUE(IsVisible(form.Hwnd()));
  RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);

  Close(form.Hwnd());
  DismissErrorBox(box_text);
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(Autostart(), std::nullopt) << "settings that cannot be stored register no log-on entry";
  const DWORD attributes = GetFileAttributesW(Utf16(Ini()).c_str());
  EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      << "the settings file stays as it was";
}

// A silent run whose close fails shows the error once and then stays open for
// the user: later activations do not try to close again.
TEST_F(OptionTest, SilentRunWhoseCloseFailsStaysOpenForTheUser) {
  CreateFolder(Ini());
  SetStaleAutostart();
  SeedHistory({"http://a.example/", "http://b.example/"});
  Start("/s");
  DismissErrorBox(ErrorBoxFor(Utf8FromCp932(text::kErrorCannotWriteFile.japanese), Ini()));
  // The silent steps ran; the close stopped at the settings file, before the
  // autostart value.
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
  EXPECT_TRUE(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
  EXPECT_EQ(Autostart(), RegValue::String("\"C:\\elsewhere\\kestro.exe\" /s"));

  // Dismissing the box gave the activation back to the window; then the user
  // goes to another window and back, a few times.
  MainForm form(app().WaitForWindow(ui::kMainWindowClass));
  Sync(form.Hwnd());
  ASSERT_FALSE(MessageBoxShown()) << "the close was tried again when the window became active after the box";
  DecoyWindow decoy;
  for (int activation = 1; activation <= 3; ++activation) {
    SCOPED_TRACE("activation " + std::to_string(activation));
    BringToFront(decoy.Hwnd());
    try {
      BringToFront(form.Hwnd());
    } catch (const DriverError&) {
      if (!MessageBoxShown()) throw;  // else an error box took the foreground: reported below
    }
    ASSERT_FALSE(MessageBoxShown()) << "the close was tried again";
    ASSERT_TRUE(app().Running());
  }
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));

  // The user removes the cause, ticks the box and closes.
  RemoveFolder(Ini());
  Tick(form, true);
  CloseAndExpectExit(form);
  EXPECT_EQ(Autostart(), AutostartFor(Folder()));
  EXPECT_EQ(ReadFileBytes(Ini()), Bytes(kOn));
}

TEST_F(OptionTest, ReloadSetsTheBoxFromTheSettingsFileWhenItHoldsAValue) {
  struct Case {
    const char* name;
    Bytes ini;
    bool checked_at_start;
    bool by_menu;  // reload by the menu item N3, else Button1
    bool after_reload;
  };
  const Case cases[] = {
      {"stored off", kOff, false, false, false},
      {"stored on", kOn, true, false, true},
      {"stored False in other letter case", "[OPTION]\r\nSTARTUP=fAlSe\r\n", false, true, false},
      {"stored 2", "[Option]\r\nStartUp=2\r\n", true, false, true},
      {"stored 0.0", "[Option]\r\nStartUp=0.0\r\n", false, false, false},
      {"nothing after the equals sign", "[Option]\r\nStartUp=\r\n", false, false, true},
      {"no settings file", std::nullopt, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFile(Ini(), c.ini);
    MainForm form = StartAndWaitForMain();
    EXPECT_EQ(form.OptionChecked(), c.checked_at_start);
    Tick(form, !c.checked_at_start);
    if (c.by_menu) {
      Command(form.Hwnd(), ui::id::kMenuReload);
    } else {
      form.ClickButton(ui::id::kReloadButton);
    }
    EXPECT_EQ(form.OptionChecked(), c.after_reload);
    EXPECT_FALSE(MessageBoxShown());
    EXPECT_EQ(ReadFileBytes(Ini()), c.ini);
  }
}

}  // namespace
}  // namespace kestrove::e2e
