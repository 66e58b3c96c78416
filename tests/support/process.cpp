#include "process.h"

#include <cstdlib>

#include "controls.h"
#include "text.h"

namespace kestrove::driver {
namespace {

struct WindowSearch {
  DWORD pid;
  // A reference to the caller's string, so a search must not outlive the call to Windows that made
  // it.
  const std::string& cls;
  bool visible_only;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopWindow(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // The class name has to match exactly, including case.
  if (pid == search.pid && ClassOf(window) == search.cls && (!search.visible_only || IsWindowVisible(window))) {
    search.found.push_back(window);
  }
  return TRUE;
}

}  // namespace

std::string KestroExe() {
  const wchar_t* value = _wgetenv(L"KESTROVE_EXE");
  if (!value || !*value) Fail("KESTROVE_EXE is not set: run the end-to-end tests through ctest");
  std::string path = Utf8(value);
  // "/home/t/a.exe" becomes "Z:/home/t/a.exe", and the loop below turns it into "Z:\home\t\a.exe".
  if (path.front() == '/') path = "Z:" + path;  // Wine maps the Unix root to Z:
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

App::App(const std::string& exe, const std::string& args, const std::string& current_dir) {
  std::wstring command_line = L"\"" + Utf16(exe) + L"\"";
  if (!args.empty()) command_line += L" " + Utf16(args);
  const std::string folder = current_dir.empty() ? exe.substr(0, exe.find_last_of('\\')) : current_dir;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Wine answers ERROR_INTERNAL_ERROR when the new Unix process ends before it
  // reaches Wine's loader (seen once, on a loaded machine, 11 ms after the
  // call): the program itself never ran, so such a start is tried again. Any
  // other failure fails the test.
  constexpr int kTries = 3;
  for (int tries = 1;; ++tries) {
    if (CreateProcessW(Utf16(exe).c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       Utf16(folder).c_str(), &startup, &info_)) {
      return;
    }
    if (GetLastError() != ERROR_INTERNAL_ERROR || tries == kTries) FailWin32("starting " + Utf8(command_line));
    Sleep(100);
  }
}

App::~App() {
  // Kill needs the process handle, so it comes before the handles are closed.
  Kill();
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

// A wait of 0 ms only polls: the process handle is signalled once the process has ended.
bool App::Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

DWORD App::WaitForExit(DWORD timeout_ms) {
  if (WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) {
    Fail("timed out after " + std::to_string(timeout_ms) + " ms waiting for process " + std::to_string(Pid()) +
         " to exit");
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(info_.hProcess, &code)) FailWin32("GetExitCodeProcess");
  return code;
}

void App::Kill() {
  if (!Running()) return;
  TerminateProcess(info_.hProcess, 255);
  // TerminateProcess only starts the ending; the wait lets the process be gone before the caller
  // goes on, for at most kTimeoutMs.
  WaitForSingleObject(info_.hProcess, kTimeoutMs);
}

std::vector<HWND> App::Windows(const std::string& cls, bool visible_only) const {
  WindowSearch search{Pid(), cls, visible_only, {}};
  EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND App::FindTopWindow(const std::string& cls, bool visible_only) const {
  const std::vector<HWND> found = Windows(cls, visible_only);
  return found.empty() ? nullptr : found.front();
}

HWND App::WaitForWindow(const std::string& cls, DWORD timeout_ms) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        if (!Running()) {
          DWORD code = 0;
          const std::string how = GetExitCodeProcess(info_.hProcess, &code)
                                      ? "exit code " + Hex(code)
                                      : "its exit code unreadable, error " + std::to_string(GetLastError());
          Fail("process exited (" + how + ") while waiting for a window of class " + cls);
        }
        found = FindTopWindow(cls);
        return found != nullptr;
      },
      "a visible window of class " + cls, timeout_ms);
  return found;
}

HWND App::WaitForMessageBox(DWORD timeout_ms) const { return WaitForWindow("#32770", timeout_ms); }

HWND App::WaitForMessageBoxOver(HWND under, DWORD timeout_ms) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (const HWND box : Windows("#32770")) {
          if (box != under) found = box;
        }
        return found != nullptr;
      },
      "a message box over the dialog", timeout_ms);
  return found;
}

}  // namespace kestrove::driver
