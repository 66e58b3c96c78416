// A program of its own, apart from Kestrove, for Wine's behaviour when a
// process is ended just after a thread of it that drew text has ended:
//
//   kill_after_thread.exe RUNS [kill|close] [remote|own|hook|none]
//
// Each run starts this program again as a child with a window of labels and
// buttons in a Latin font, and has kill_after_thread_reader.dll (beside the
// program) draw and measure every label's text there (a DC, a bitmap,
// DrawTextW, GetPixel); at once the parent ends the child (TerminateProcess,
// or WM_CLOSE). The DLL is loaded:
//   remote  by a thread the parent creates in the child (CreateRemoteThread of
//           LoadLibraryW); the DLL draws from a thread of its own, which
//           unloads it and ends (FreeLibraryAndExitThread);
//   own     by the child's main thread, drawing as above;
//   hook    by the child's window thread, hooked by the parent as the
//           end-to-end tests hook the program with their readers: the DLL
//           draws there while it loads and does not stay; no thread is made;
//   none    not at all: the child is ended once its window shows.
// Prints one line per 100 runs. A child writes glibc's heap check to the
// standard error it started with, the parent's (Wine gives a GUI child no
// other): its lines show among the parent's.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

const wchar_t kClass[] = L"KillAfterThreadWindow";

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, w, l);
}

std::wstring Beside(const wchar_t* name);

int Child(bool own_thread) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = Proc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = kClass;
  RegisterClassW(&cls);
  HWND window = CreateWindowW(kClass, L"kill after thread", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, nullptr, nullptr,
                              cls.hInstance, nullptr);
  LOGFONTW face{};
  face.lfHeight = -12;
  wcscpy(face.lfFaceName, L"Tahoma");
  HFONT font = CreateFontIndirectW(&face);
  for (int i = 0; i < 12; ++i) {
    const wchar_t* cls_name = i % 2 ? L"BUTTON" : L"STATIC";
    HWND control = CreateWindowW(cls_name, L"Clear this history every time Windows starts", WS_CHILD | WS_VISIBLE,
                                 10, 10 + i * 28, 400, 24, window, reinterpret_cast<HMENU>(100 + i), cls.hInstance,
                                 nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  // The reader's DllMain starts the drawing thread, which unloads it.
  if (own_thread) LoadLibraryW(Beside(L"kill_after_thread_reader.dll").c_str());
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DeleteObject(font);
  return 0;
}

std::wstring Beside(const wchar_t* name) {
  wchar_t own[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own, n);
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

HWND FindChildWindow(DWORD pid) {
  for (int i = 0; i < 500; ++i) {
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, kClass, nullptr))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(found, &owner);
      if (owner == pid && IsWindowVisible(found)) return found;
    }
    Sleep(10);
  }
  return nullptr;
}

bool LoadInto(HANDLE process, const std::wstring& dll) {
  const SIZE_T size = (dll.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, dll.c_str(), size, nullptr)) return false;
  auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr);
  if (!thread) return false;
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  return true;
}

// Hooks the child's window thread with the reader and wakes it; the hook,
// or nullptr.
HHOOK HookInto(DWORD thread, const std::wstring& dll) {
  static HMODULE module = LoadLibraryW(dll.c_str());
  auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "ReaderHook")));
  HHOOK hook = proc ? SetWindowsHookExW(WH_GETMESSAGE, proc, module, thread) : nullptr;
  if (hook) PostThreadMessageW(thread, WM_NULL, 0, 0);
  return hook;
}

enum class Thread { kRemote, kOwn, kHook, kNone };

int Parent(int runs, bool kill, Thread thread) {
  HANDLE drawn = CreateEventW(nullptr, FALSE, FALSE, L"KillAfterThreadDrawn");
  const std::wstring self = Beside(L"kill_after_thread.exe");
  const std::wstring dll = Beside(L"kill_after_thread_reader.dll");
  for (int run = 1; run <= runs; ++run) {
    std::wstring command = L"\"" + self + L"\" child" +
                           (thread == Thread::kOwn ? L" own" : thread == Thread::kHook ? L" hook" : L"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      std::printf("run %d: CreateProcess failed, error %lu\n", run, GetLastError());
      continue;
    }
    HWND window = FindChildWindow(info.dwProcessId);
    if (!window) std::printf("run %d: no window\n", run);
    if (window && thread == Thread::kRemote && !LoadInto(info.hProcess, dll)) std::printf("run %d: load failed\n", run);
    HHOOK hook = nullptr;
    if (window && thread == Thread::kHook && !(hook = HookInto(info.dwThreadId, dll))) {
      std::printf("run %d: hook failed\n", run);
    }
    if (window && thread != Thread::kNone && WaitForSingleObject(drawn, 10000) != WAIT_OBJECT_0) {
      std::printf("run %d: not drawn\n", run);
    }
    if (hook) UnhookWindowsHookEx(hook);
    if (kill || !window) {
      TerminateProcess(info.hProcess, 255);
    } else {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) {
      std::printf("run %d: child %lu did not end\n", run, info.dwProcessId);
      std::fflush(stdout);
      // Left as it is for a while, for a debugger.
      Sleep(30000);
      TerminateProcess(info.hProcess, 255);
      WaitForSingleObject(info.hProcess, 20000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (run % 100 == 0) {
      std::printf("%d runs\n", run);
      std::fflush(stdout);
    }
  }
  std::printf("done: %d runs\n", runs);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wstring(argv[1]) == L"child") return Child(argc >= 3 && std::wstring(argv[2]) == L"own");
  const int runs = argc >= 2 ? _wtoi(argv[1]) : 100;
  const bool kill = argc < 3 || std::wstring(argv[2]) != L"close";
  const std::wstring thread = argc >= 4 ? argv[3] : L"remote";
  return Parent(runs, kill,
                thread == L"own"    ? Thread::kOwn
                : thread == L"hook" ? Thread::kHook
                : thread == L"none" ? Thread::kNone
                                    : Thread::kRemote);
}

