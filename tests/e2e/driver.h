// Drives a running kestro.exe from outside, the way an automation tool does:
// starts it, finds its windows, reads and works its controls, answers its
// message boxes, and sets up and checks the registry and files it uses.
//
// Every wait has a hard limit (kTimeoutMs unless given). A helper that cannot
// do its job throws DriverError with a message saying what it waited for;
// GoogleTest reports that as a failure of the test.
//
// All text in and out is CP932, the same bytes as the program's own literals
// (the tests are compiled with the same execution charset).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/control_ids.h"

namespace kestrove::e2e {

inline constexpr DWORD kTimeoutMs = 10000;

class DriverError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Polls `done` every 20 ms until it answers true; throws DriverError saying
// "timed out after N ms waiting for <what>" when the time is up.
void WaitUntil(const std::function<bool()>& done, const std::string& what,
               DWORD timeout_ms = kTimeoutMs);

// ---------------------------------------------------------------- files

// The program under test: $KESTROVE_EXE as a Windows path (a Unix path is
// mapped through drive Z:).
std::string KestroExe();

// A fresh, empty folder under %TEMP%, removed with all it holds on
// destruction.
class ScratchDir {
 public:
  ScratchDir();
  // The folder `path` (full path, no trailing "\\"), emptied first when it is
  // left over from an earlier run. Missing parent folders are created, and
  // removed again on destruction when nothing else is in them.
  explicit ScratchDir(const std::string& path);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }   // no trailing "\"
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
  std::vector<std::string> created_parents_;  // outermost first
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
// The file's bytes, or nothing when it cannot be opened (missing, a folder).
std::optional<std::string> ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);     // a file, not a folder
void RemoveFile(const std::string& path);     // no error when missing
void CopyFileTo(const std::string& from, const std::string& to);
// A new folder whose parent exists.
void CreateFolder(const std::string& path);
// Removes an empty folder; no error when missing.
void RemoveFolder(const std::string& path);

// ---------------------------------------------------------------- registry
// Through the W functions, so that values are set and read with exactly the
// bytes asked for (the A functions add or drop terminating zeros).

inline constexpr char kTypedUrlsKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\run";

// A value as stored: its type and its raw data (UTF-16 for the string types).
struct RegValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;

  // `text` (CP932) as UTF-16 with one terminating zero, as the program's
  // RegSetValueExA stores a string; without it when `terminated` is false.
  static RegValue String(const std::string& text, DWORD type = REG_SZ, bool terminated = true);
  static RegValue Dword(DWORD value);
  static RegValue Binary(const std::vector<BYTE>& bytes, DWORD type = REG_BINARY);

  // A string value's text in CP932, up to its first zero.
  std::string Text() const;

  bool operator==(const RegValue&) const = default;
};
// How GoogleTest prints a value in a failure: type name, then text or bytes.
void PrintTo(const RegValue& value, std::ostream* out);

bool RegKeyExists(HKEY root, const std::string& path);
// Deletes the key with its values and subkeys; a missing key is no error.
void RegDeleteKeyTree(HKEY root, const std::string& path);
// Creates the key when missing and sets the value.
void RegSet(HKEY root, const std::string& path, const std::string& name, const RegValue& value);
void RegSetString(HKEY root, const std::string& path, const std::string& name, const std::string& text);
// Nothing when the key or the value is missing.
std::optional<RegValue> RegGet(HKEY root, const std::string& path, const std::string& name);
void RegDeleteValueIfAny(HKEY root, const std::string& path, const std::string& name);
// Every value of the key by name (empty when the key is missing).
std::map<std::string, RegValue> RegValues(HKEY root, const std::string& path);
std::vector<std::string> RegSubkeys(HKEY root, const std::string& path);

// Replaces the typed-address history by url1 .. urlN = `urls` (REG_SZ).
void SeedHistory(const std::vector<std::string>& urls);
// The history as the program writes it: url1 .. urlN (REG_SZ) and nothing else.
std::map<std::string, RegValue> HistoryValues(const std::vector<std::string>& urls);

// ---------------------------------------------------------------- process

// A running program. The destructor kills it when it is still running, so a
// failing test never leaves it behind.
class App {
 public:
  // Starts `exe` with the command-line tail `args` ("" for none) in
  // `current_dir` ("" for the exe's folder).
  App(const std::string& exe, const std::string& args, const std::string& current_dir = "");
  // The same through CreateProcessW, for a path that the code page cannot hold.
  App(const std::wstring& exe, const std::wstring& args);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  DWORD Pid() const { return pid_; }
  bool Running() const;
  // Waits for the end of the process and returns its exit code.
  DWORD WaitForExit(DWORD timeout_ms = kTimeoutMs);
  void Kill();

  // Top-level windows of this process of class `cls`, visible ones only unless
  // told otherwise; nullptr / empty when there are none. No waiting.
  HWND FindTopWindow(const char* cls, bool visible_only = true) const;
  std::vector<HWND> Windows(const char* cls, bool visible_only = true) const;
  // Waits for a visible top-level window of class `cls`.
  HWND WaitForWindow(const char* cls, DWORD timeout_ms = kTimeoutMs) const;
  // Waits for a visible message box (class #32770) of this process.
  HWND WaitForMessageBox(DWORD timeout_ms = kTimeoutMs) const;

 private:
  PROCESS_INFORMATION info_{};
  DWORD pid_ = 0;
};

// ---------------------------------------------------------------- reading

std::string ClassOf(HWND window);
// WM_GETTEXT: a window's caption, a control's text, a combo box's edit text.
std::string WindowText(HWND window);
// The descendant of `parent` (at any depth) with control identifier `id`.
HWND Control(HWND parent, int id);
// The combo box's list, read with the W message (the A one is not marshalled
// between processes under Wine) and converted to CP932.
std::vector<std::string> ComboItems(HWND combo);
int ComboSelection(HWND combo);  // CB_GETCURSEL: -1 when none
bool IsChecked(HWND button);     // BM_GETCHECK == BST_CHECKED
// The simple text of a status bar in simple mode (SB_GETTEXTA for part 0,
// through a buffer inside the owning process).
std::string StatusText(HWND status_bar);
// The window's rectangle in the client coordinates of `form`.
RECT RectIn(HWND form, HWND window);
RECT ClientRectOf(HWND window);  // left and top are 0
bool IsEnabled(HWND window);
bool IsVisible(HWND window);
// The window with the keyboard focus in `window`'s thread (nullptr if none).
HWND FocusedWindow(HWND window);
HWND ForegroundWindow();

// A message box as the user sees it.
struct MessageBoxInfo {
  std::string caption;
  std::string text;
  std::vector<int> buttons;                 // visible buttons' identifiers (IDOK, IDYES, ...), in z-order
  std::vector<std::string> button_texts;    // their captions, same order
  bool has_icon = false;                    // a visible icon is shown
  HWND owner = nullptr;
};
MessageBoxInfo ReadMessageBox(HWND box);

// ---------------------------------------------------------------- acting
// None of these waits for a handler to finish: a handler may open a modal box.
// Each returns once the target thread has taken the message or is inside a
// modal loop (Sync), so a check that follows sees the effect of a handler that
// did not open a box.

// Returns once `window`'s thread has handled every message sent to it before
// (or, inside a modal loop, handles messages again).
void Sync(HWND window);
void Click(HWND button);                   // BM_CLICK, as a mouse click would
void Command(HWND form, int id);           // WM_COMMAND from a menu item (code 0, no control)
void SetText(HWND window, const std::string& text);   // WM_SETTEXT
// CB_SETCURSEL, then CBN_SELCHANGE to the box's parent, as the box itself
// notifies when the user picks an entry.
void SelectComboItem(HWND combo, int index);
void AnswerMessageBox(HWND box, int button_id);  // clicks the box's button
void Close(HWND window);                   // posts WM_CLOSE
void SysClose(HWND window);                // posts WM_SYSCOMMAND SC_CLOSE

// A visible top-level window of the test process. Bringing it to the front
// takes the activation from the program under test, so that bringing the
// program's window back activates that window anew.
class DecoyWindow {
 public:
  DecoyWindow();
  ~DecoyWindow();
  DecoyWindow(const DecoyWindow&) = delete;
  DecoyWindow& operator=(const DecoyWindow&) = delete;
  HWND Hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// Makes `window` the foreground window and waits until it has stayed so for
// a moment (Wine applies a request from another process a little later).
void BringToFront(HWND window);
// Keyboard input through SendInput. Each brings `target`'s top-level window
// to the front first, and returns once its thread has handled the keys and
// the characters made from them (or the keys hid or destroyed the focused
// control), and has handled messages again.
// Presses `key` with the modifier keys held (VK_SHIFT, VK_CONTROL, VK_MENU).
void PressKey(HWND target, WORD key, std::initializer_list<WORD> modifiers = {});
// Types printable ASCII text key by key.
void TypeText(HWND target, const std::string& text);

// ---------------------------------------------------------------- kestro.exe

// The main window of a running kestro.exe and its controls by identifier.
class MainForm {
 public:
  explicit MainForm(HWND form) : hwnd_(form) {}
  HWND Hwnd() const { return hwnd_; }
  HWND Item(int id) const { return Control(hwnd_, id); }

  std::string Caption() const { return WindowText(hwnd_); }
  std::string Status() const;                   // status line
  std::vector<std::string> Urls() const;        // address box list
  std::string EditText() const;                 // address box edit text
  int Selection() const;                        // address box selected index
  bool OptionChecked() const;                   // CheckBox1

  void ClickButton(int id) const { Click(Item(id)); }
  void SetEditText(const std::string& text) const { SetText(Item(ui::id::kAddressBox), text); }
  void SelectUrl(int index) const { SelectComboItem(Item(ui::id::kAddressBox), index); }

  // Waits until the status line reads `status`; throws naming the last text.
  void WaitForStatus(const std::string& status, DWORD timeout_ms = kTimeoutMs) const;
  void WaitForCaption(const std::string& caption, DWORD timeout_ms = kTimeoutMs) const;

 private:
  HWND hwnd_;
};

// Base of the end-to-end tests. Before each test: asserts the ANSI code page
// 932, makes a scratch folder holding a copy of kestro.exe (so its settings
// file is the test's own), deletes the typed-address history and the
// autostart value. Start() runs that copy; the app is killed after the test.
class KestroveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the copy with `args` in `current_dir` (default: its own folder).
  App& Start(const std::string& args = "", const std::string& current_dir = "");
  // Starts and waits for the main window.
  MainForm StartAndWaitForMain(const std::string& args = "");

  std::string ExePath() const { return dir_->File("kestro.exe"); }
  std::string ExeFolder() const { return dir_->Path(); }
  App& app() { return *app_; }

  std::unique_ptr<ScratchDir> dir_;
  std::unique_ptr<App> app_;
};

}  // namespace kestrove::e2e
