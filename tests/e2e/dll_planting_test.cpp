// DLLs planted beside the program. A copy of every DLL that kestro.exe loads,
// directly or through the system DLLs it uses (built from
// planted_dll/planted_dll.cpp), is put beside a copy of the program; the
// program is started and its file dialogs, about window and help command are
// used. None of the planted DLLs may be loaded: a process that runs one's entry
// point leaves "<dll>.loaded" beside it, naming the process's executable.
//
// Wine's default load order takes its own builtin DLL rather than a native one
// found in the program's folder, except for the few builtins marked to prefer
// native (shcore and compstui are among them). Windows takes a DLL that is not
// one of its known DLLs from the program's folder whenever the search reaches
// that folder. So the test gives kestro.exe the load order "native, builtin"
// for the planted DLLs (Wine's per-program DllOverrides key: WINEDLLOVERRIDES
// set by this test program does not reach the load order of the program it
// starts under Wine 8): Wine then loads a planted DLL whenever the search
// reaches the program's folder, as Windows would.
//
// Except for the DLLs mapped for kestro.exe's own imports before WinMain.
// Windows maps those from its system folder: they are known DLLs or the
// side-by-side common controls, and from Windows 10 1607 the load
// configuration's dependent-load flags send everything they import to the
// system folder too. Wine 8 honours neither known DLLs nor those flags, so
// these keep Wine's default order. A DLL newly imported at start (rather than
// delay-loaded) is not in this list and is caught.
//
// uxtheme, msimg32 and COM (ole32, combase, rpcrt4) keep Wine's default
// order too: Wine's own window code delay-loads uxtheme and ole32 once the
// first window exists (also in a program that never uses COM), uxtheme
// delay-loads msimg32, and Wine's delay-loading of its builtins ignores the
// search restriction the program set (SetDefaultDllDirectories); Windows' own
// DLLs load theirs from the system folder. Wine's loader trace
// (WINEDEBUG=+loaddll) shows these as the only DLLs Wine looks for beside the
// program after WinMain.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

// kestro.exe's imports and what Wine's builtins of them import in turn (ntdll,
// kernel32 and kernelbase are not planted).
constexpr const char* kMappedBeforeWinMain[] = {
    "advapi32.dll", "comctl32.dll", "gdi32.dll", "msvcrt.dll", "user32.dll", "imm32.dll",
    "sechost.dll",  "ucrtbase.dll", "version.dll", "win32u.dll", "zlib1.dll",
};
constexpr const char* kDelayLoadedByWine[] = {"uxtheme.dll", "msimg32.dll", "ole32.dll", "combase.dll",
                                              "rpcrt4.dll"};
constexpr char kOverridesKey[] = "Software\\Wine\\AppDefaults\\kestro.exe\\DllOverrides";

constexpr char kHtmlKey[] = ".html";
constexpr char kProgId[] = "Kestrove.E2E.PlantingHtml";

// The names of the files (not folders) in `folder` that match `pattern`.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Utf16(folder + "\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Utf8(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

class DllPlantingTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    // The planted DLLs are built beside the program under test.
    const std::string planted = FolderOf(KestroExe()) + "\\planted-dlls";
    dlls_ = FilesIn(planted, "*.d??");
    ASSERT_FALSE(dlls_.empty()) << "no planted DLLs in " << planted;
    for (const std::string& dll : dlls_) CopyFileTo(planted + "\\" + dll, dir_->File(dll));

    // The help page, opened by a command of the test's own that leaves a
    // record (see help_test.cpp: Wine's shell reads only the classes root).
    WriteFileBytes(dir_->File("readme.html"), "<html><body>help</body></html>\r\n");
    record_ = dir_->File("opened.txt");
    html_key_existed_ = RegKeyExists(HKEY_CLASSES_ROOT, kHtmlKey);
    saved_html_ = RegGet(HKEY_CLASSES_ROOT, kHtmlKey, "");
    RegSetString(HKEY_CLASSES_ROOT, kHtmlKey, "", kProgId);
    RegSetString(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\shell\\open\\command", "",
                 "C:\\windows\\system32\\cmd.exe /c echo %1>" + record_);

    // Native first for the others. The registry names a DLL without its
    // ".dll" (other extensions stay).
    RegDeleteKeyTree(HKEY_CURRENT_USER, kOverridesKey);
    for (const std::string& dll : dlls_) {
      bool wine_order = false;
      for (const char* name : kMappedBeforeWinMain) wine_order = wine_order || lstrcmpiA(name, dll.c_str()) == 0;
      for (const char* name : kDelayLoadedByWine) wine_order = wine_order || lstrcmpiA(name, dll.c_str()) == 0;
      if (wine_order) continue;
      const bool dot_dll = dll.size() > 4 && lstrcmpiA(dll.c_str() + dll.size() - 4, ".dll") == 0;
      RegSetString(HKEY_CURRENT_USER, kOverridesKey, dot_dll ? dll.substr(0, dll.size() - 4) : dll, "native,builtin");
    }
  }

  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kOverridesKey);
    RegDeleteKeyTree(HKEY_CLASSES_ROOT, kProgId);
    if (saved_html_) {
      RegSet(HKEY_CLASSES_ROOT, kHtmlKey, "", *saved_html_);
    } else if (html_key_existed_) {
      RegDeleteValueIfAny(HKEY_CLASSES_ROOT, kHtmlKey, "");
    } else {
      RegDeleteKeyTree(HKEY_CLASSES_ROOT, kHtmlKey);
    }
  }

  // Every marker left beside the program, as "<dll>.loaded by <executable>".
  std::vector<std::string> Loaded() const {
    std::vector<std::string> loaded;
    for (const std::string& marker : FilesIn(ExeFolder(), "*.loaded")) {
      loaded.push_back(marker + " by " + ReadFileBytes(dir_->File(marker)).value_or("?"));
    }
    return loaded;
  }

  // Opens the dialog of the File menu item and cancels it.
  void OpenAndCancelDialog(const MainForm& form, int menu_id) {
    Command(form.Hwnd(), menu_id);
    HWND dialog = app().WaitForMessageBox();
    Click(Control(dialog, IDCANCEL));
    WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
    Sync(form.Hwnd());
  }

  void OpenAndCloseAbout(const MainForm& form) {
    PressKey(form.Hwnd(), 'H', {VK_MENU});
    PressKey(form.Hwnd(), 'A');
    HWND about = app().WaitForWindow(ui::kAboutWindowClass);
    Close(about);
    WaitUntil([&] { return !IsVisible(about) && IsEnabled(form.Hwnd()); }, "the about window to close");
  }

  void Help(const MainForm& form) {
    PressKey(form.Hwnd(), 'H', {VK_MENU});
    PressKey(form.Hwnd(), 'H');
    WaitUntil([&] { return ReadFileBytes(record_).value_or("").ends_with("\r\n"); }, "the help page to be opened");
    EXPECT_EQ(ReadFileBytes(record_), dir_->File("readme.html") + "\r\n");
  }

  std::vector<std::string> dlls_;
  std::string record_;
  bool html_key_existed_ = false;
  std::optional<RegValue> saved_html_;
};

TEST_F(DllPlantingTest, NoDllBesideTheProgramIsLoaded) {
  SeedHistory({"http://a.example/"});
  // The markers are checked however far the program got: a planted DLL
  // loaded at start can stop it before its window appears.
  try {
    const MainForm form = StartAndWaitForMain();
    EXPECT_EQ(form.Urls(), std::vector<std::string>{"http://a.example/"});
    OpenAndCancelDialog(form, ui::id::kMenuOpen);
    OpenAndCancelDialog(form, ui::id::kMenuSave);
    OpenAndCloseAbout(form);
    Help(form);
    Close(form.Hwnd());
    EXPECT_EQ(app().WaitForExit(), 0u);
  } catch (const DriverError& error) {
    ADD_FAILURE() << error.what();
  }
  EXPECT_EQ(Loaded(), std::vector<std::string>{}) << "planted: " << testing::PrintToString(dlls_);
}

}  // namespace
}  // namespace kestrove::e2e
