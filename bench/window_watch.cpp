// A companion process for the process benchmarks, run beside the programs
// being measured until its standard input reaches its end.
//
// It holds a hidden window of its own: Wine runs the desktop in a process of
// its own, started for the first window program and ended a while after the
// last one has gone; left alone, some measured runs would pay for starting it
// (about a second) and others not.
//
//   window_watch.exe --end-on-activation
//     also ends every process whose window captioned as the main window
//     ("Kestrove β") becomes the active (foreground) window: it asks that
//     window's address box for its item count (a sent message, answered once
//     the process has reached its message loop), ends the process, and prints
//     "ended <count>" on a line of its own. That makes "from start until the
//     window is active and answering" a whole process whose time and peak
//     memory the operating system accounts for.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include <string>

#include "core/cp932.h"
#include "core/texts.h"

namespace {

DWORD g_main_thread = 0;

// Ends the message loop when the standard input reaches its end.
DWORD WINAPI WatchInput(void*) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char buffer[64];
  DWORD read = 0;
  while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) {
  }
  PostThreadMessageW(g_main_thread, WM_QUIT, 0, 0);
  return 0;
}

BOOL CALLBACK FindBox(HWND child, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (lstrcmpiW(name, L"ComboBox") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// Ends the owner of a newly active main window; returns whether it did.
bool EndActiveMainWindow(HWND& last_ended, const std::wstring& main_caption) {
  HWND active = GetForegroundWindow();
  if (!active || active == last_ended) return false;
  wchar_t caption[64] = {};
  GetWindowTextW(active, caption, 64);
  if (main_caption != caption) return false;
  DWORD process_id = 0;
  GetWindowThreadProcessId(active, &process_id);
  if (process_id == GetCurrentProcessId()) return false;

  HWND box = nullptr;
  EnumChildWindows(active, &FindBox, reinterpret_cast<LPARAM>(&box));
  DWORD_PTR count = 0;
  const bool answered = box && SendMessageTimeoutW(box, CB_GETCOUNT, 0, 0, SMTO_NORMAL, 60000, &count) != 0;

  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process_id);
  if (!process) return false;
  TerminateProcess(process, 0);
  WaitForSingleObject(process, 10000);
  CloseHandle(process);
  last_ended = active;
  if (answered) {
    std::printf("ended %lu\n", static_cast<unsigned long>(count));
  } else {
    std::printf("ended without an answer (%s, error %lu)\n", box ? "address box found" : "no address box",
                GetLastError());
  }
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool end_on_activation = argc > 1 && std::strcmp(argv[1], "--end-on-activation") == 0;
  g_main_thread = GetCurrentThreadId();
  const std::wstring main_caption = kestrove::FromCp932(kestrove::text::kCaption.japanese);
  HWND keep_desktop = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (!keep_desktop) return 1;
  // The message queue exists now: the input thread can post its quit.
  HANDLE input_thread = CreateThread(nullptr, 0, &WatchInput, nullptr, 0, nullptr);
  if (!input_thread) return 1;
  std::printf("ready\n");
  std::fflush(stdout);

  HWND last_ended = nullptr;
  for (;;) {
    // Polled every two milliseconds while watching; otherwise only messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end_on_activation ? 2 : INFINITE, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        DestroyWindow(keep_desktop);
        CloseHandle(input_thread);
        return 0;
      }
      DispatchMessageW(&message);
    }
    if (end_on_activation) EndActiveMainWindow(last_ended, main_caption);
  }
}
