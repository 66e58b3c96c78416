// Loaded into kill_after_thread.exe's child: DllMain starts a thread that draws
// every label of the child's window and signals the parent, then unloads the
// DLL with FreeLibraryAndExitThread; or, in "hook" runs, draws on the child's
// window thread and refuses to stay loaded.
#include <windows.h>

#include <cwchar>

namespace {

BOOL CALLBACK DrawOne(HWND control, LPARAM) {
  wchar_t text[256] = {};
  InternalGetWindowText(control, text, 256);
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  HDC screen = GetDC(control);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text, static_cast<int>(wcslen(text)), &size);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx * 2 + 16, size.cy);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, font);
  RECT all{0, 0, size.cx * 2 + 16, size.cy};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawTextW(dc, text, -1, &all, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  for (int x = 0; x < all.right; x += 3) GetPixel(dc, x, size.cy / 2);
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  SelectObject(screen, old);
  ReleaseDC(control, screen);
  return TRUE;
}

// The child's window, or nullptr in any other process.
HWND OwnWindow() {
  HWND window = FindWindowW(L"KillAfterThreadWindow", nullptr);
  DWORD pid = 0;
  while (window && (GetWindowThreadProcessId(window, &pid), pid != GetCurrentProcessId())) {
    window = FindWindowExW(nullptr, window, L"KillAfterThreadWindow", nullptr);
  }
  return window;
}

void DrawAndSignal() {
  if (HWND window = OwnWindow()) EnumChildWindows(window, DrawOne, 0);
  HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"KillAfterThreadDrawn");
  if (done) {
    SetEvent(done);
    CloseHandle(done);
  }
}

DWORD WINAPI Work(void* module) {
  DrawAndSignal();
  FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

}  // namespace

// The parent's hook on the child's window thread ("hook" runs): never called,
// as the DLL does not stay loaded in the child.
extern "C" __declspec(dllexport) LRESULT CALLBACK ReaderHook(int code, WPARAM removed, LPARAM message) {
  return CallNextHookEx(nullptr, code, removed, message);
}

// In the parent (loaded to hook the child) it does nothing. In a child started
// for "hook" runs, where the hook loads it on the window thread, it draws there
// and refuses to stay; in any other child it draws from a thread of its own.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH || !OwnWindow()) return TRUE;
  if (wcsstr(GetCommandLineW(), L" child hook")) {
    DrawAndSignal();
    return FALSE;
  }
  HANDLE worker = CreateThread(nullptr, 0, Work, module, 0, nullptr);
  if (!worker) return FALSE;
  CloseHandle(worker);
  return TRUE;
}
