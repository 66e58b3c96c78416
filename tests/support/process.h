// The program under test as a running process, and its top-level windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "waiting.h"

namespace kestrove::driver {

// The program under test: $KESTROVE_EXE as a Windows path (a Unix path is
// mapped through drive Z:).
std::string KestroExe();

// A running program, started through CreateProcessW. The destructor kills it
// when it is still running, so a failing test never leaves it behind.
class App {
 public:
  // Starts `exe` with the command-line tail `args` ("" for none) in
  // `current_dir` ("" for the exe's folder).
  App(const std::string& exe, const std::string& args, const std::string& current_dir = "");
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  DWORD Pid() const { return info_.dwProcessId; }
  // The program's first thread, which runs its windows.
  DWORD MainThreadId() const { return info_.dwThreadId; }
  bool Running() const;
  // Waits for the end of the process and returns its exit code.
  DWORD WaitForExit(DWORD timeout_ms = kTimeoutMs);
  void Kill();

  // Top-level windows of this process of class `cls`, visible ones only unless
  // told otherwise; nullptr / empty when there are none. No waiting.
  HWND FindTopWindow(const std::string& cls, bool visible_only = true) const;
  std::vector<HWND> Windows(const std::string& cls, bool visible_only = true) const;
  // Waits for a visible top-level window of class `cls`.
  HWND WaitForWindow(const std::string& cls, DWORD timeout_ms = kTimeoutMs) const;
  // Waits for a visible message box (class #32770) of this process.
  HWND WaitForMessageBox(DWORD timeout_ms = kTimeoutMs) const;
  // Waits for a visible message box of this process other than `under`: the
  // question a dialog asks on top of itself, such as a save dialog's before
  // it replaces a file.
  HWND WaitForMessageBoxOver(HWND under, DWORD timeout_ms = kTimeoutMs) const;

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace kestrove::driver
