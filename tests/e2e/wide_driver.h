// The driver's wide side: reads the program's windows, its history and its
// files through the UTF-16 functions, so that no text passes through the
// system's code page on its way to a check. For the tests of texts that the
// code page cannot hold and of systems whose code page is not 932.
//
// Texts come back as UTF-8 std::string (GoogleTest prints them readably);
// a UTF-8 text converts to and from UTF-16 exactly.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"

namespace kestrove::e2e {

// Removes the folder with everything in it; a path any code page cannot hold
// included. Nothing is reported when a part cannot be removed.
void RemoveTreeW(const std::wstring& path);

// The program's own texts (CP932 bytes, as in core/texts.h) as UTF-8,
// converted with code page 932 whatever the system's code page is.
std::string FromCp932(const std::string& cp932);
std::string Utf8(const std::wstring& wide);
std::wstring Utf16(const std::string& utf8);

// WM_GETTEXT through SendMessageW.
std::string WindowTextW(HWND window);
// CB_GETLBTEXT through SendMessageW.
std::vector<std::string> ComboItemsW(HWND combo);
// SB_GETTEXTW for part 0 (the simple text in simple mode), through a buffer
// inside the owning process.
std::string StatusTextW(HWND status_bar);

struct WideMessageBox {
  std::string caption;
  std::string text;
  std::vector<std::string> button_texts;  // visible buttons, in z-order
};
WideMessageBox ReadMessageBoxW(HWND box);

// A REG_SZ value holding `utf8` as UTF-16 with one terminating zero.
RegValue WideString(const std::string& utf8);
// Replaces the history by url1 .. urlN = `urls` (UTF-8, stored as UTF-16).
void SeedHistoryW(const std::vector<std::string>& urls);

// Files by UTF-16 path (UTF-8 here).
void WriteFileBytesW(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadFileBytesW(const std::string& path);
bool FileExistsW(const std::string& path);
void CopyFileToW(const std::string& from, const std::string& to);

// A fresh folder %TEMP%\<name>, whatever characters the name holds; removed
// with all it holds on destruction.
class WideScratchDir {
 public:
  explicit WideScratchDir(const std::string& name);
  ~WideScratchDir();
  WideScratchDir(const WideScratchDir&) = delete;
  WideScratchDir& operator=(const WideScratchDir&) = delete;
  const std::string& Path() const { return path_; }  // no trailing "\"
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// kestro.exe started through CreateProcessW from a path in UTF-16; the
// process is killed on destruction when it is still running.
std::unique_ptr<App> StartW(const std::string& exe, const std::string& args = "");

// Loads the helper DLL `helper_name` (beside the test program) into the
// running program, where it reads what another process cannot and writes it
// as UTF-16 lines into a file beside itself; answers those lines. The helper
// leaves the program once it has written.
std::vector<std::string> ReadInProgramW(const App& app, const std::string& helper_name);

// The texts of the main window's menu: each item of the menu bar followed by
// its submenu's items, indented by two spaces ("-" for a separator; a
// checked item ends in " (o)" with the radio mark, " (v)" with a tick). Read
// inside the program by a helper DLL loaded into it, since another process's
// menu handles cannot be read under Wine.
std::vector<std::string> MenuTextsW(const App& app);

}  // namespace kestrove::e2e
