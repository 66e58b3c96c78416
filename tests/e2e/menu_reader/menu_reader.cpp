// Loaded into a running kestro.exe by the end-to-end tests (a remote thread
// calling LoadLibraryW): reads the main window's menu from inside the process,
// where the menu handles are valid, and writes its texts as UTF-16 lines into
// menu_reader.txt beside this DLL. Each item of the menu bar is followed by
// its submenu's items, indented by two spaces; a separator reads "-"; a
// checked item ends in " (o)" with the radio mark, " (v)" with a tick; a
// greyed one in " (greyed)". Then it
// refuses to stay loaded, so nothing of it remains in the program.
#include <windows.h>

#include <string>

namespace {

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  if (pid != GetCurrentProcessId() || std::wstring(cls) != L"TForm1") return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

std::wstring ItemText(HMENU menu, int index) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info)) return L"<unreadable>";
  if (info.fType & MFT_SEPARATOR) return L"-";
  std::wstring text(info.cch + 1, L'\0');
  info.dwTypeData = text.data();
  info.cch = static_cast<UINT>(text.size());
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info)) return L"<unreadable>";
  text.resize(info.cch);
  if (info.fState & MFS_CHECKED) text += info.fType & MFT_RADIOCHECK ? L" (o)" : L" (v)";
  if (info.fState & MFS_GRAYED) text += L" (greyed)";
  return text;
}

std::wstring ReadMenu() {
  HWND form = nullptr;
  EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&form));
  HMENU bar = form ? GetMenu(form) : nullptr;
  if (!bar) return L"<no menu>\n";
  std::wstring out;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    out += ItemText(bar, i) + L"\n";
    HMENU sub = GetSubMenu(bar, i);
    for (int j = 0; sub && j < GetMenuItemCount(sub); ++j) out += L"  " + ItemText(sub, j) + L"\n";
  }
  return out;
}

void WriteBesideModule(HINSTANCE module, const std::wstring& text) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  if (n < 4 || n >= MAX_PATH) return;
  std::wstring target(path, n - 3);
  target += L"txt";
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  WriteBesideModule(module, ReadMenu());
  return FALSE;
}
