#include "reader_hook.h"

namespace kestrove::e2e::reader {
namespace {

BOOL CALLBACK FindOwnMainWindow(HWND window, LPARAM found) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  if (pid != GetCurrentProcessId() || std::wstring(cls) != L"TForm1") return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Written beside the module as .tmp, then renamed to .txt: the test takes the
// file once it has its final name.
void WriteBesideModule(HINSTANCE module, const std::wstring& text) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  if (n < 4 || n >= MAX_PATH) return;
  const std::wstring stem(path, n - 3);
  const std::wstring scratch = stem + L"tmp";
  HANDLE file = CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  MoveFileExW(scratch.c_str(), (stem + L"txt").c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

HWND ProgramMainWindow() {
  HWND found = nullptr;
  EnumWindows(FindOwnMainWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace kestrove::e2e::reader

extern "C" __declspec(dllexport) LRESULT CALLBACK ReaderHook(int code, WPARAM removed, LPARAM message) {
  return CallNextHookEx(nullptr, code, removed, message);
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  using namespace kestrove::e2e::reader;
  if (reason != DLL_PROCESS_ATTACH || !ProgramMainWindow()) return TRUE;  // not the program
  WriteBesideModule(module, Read());
  return FALSE;
}
