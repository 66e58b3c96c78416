// Loaded into a running kestro.exe by the end-to-end tests, like the menu
// reader: for every control of the program's two windows it writes, as one
// UTF-16 line into control_reader.txt beside this DLL, what decides whether
// its text fits, measured with the font the control draws with:
//   window class, control id, control class, left, top, right, bottom (in its
//   parent's client area), text width, text height, font face, font height,
//   text
// separated by tabs. A control with no font of its own is measured with the
// system font, as it draws. Then it refuses to stay loaded.
#include <windows.h>

#include <string>

namespace {

const wchar_t* const kWindowClasses[] = {L"TForm1", L"TForm2"};

struct Output {
  std::wstring window_class;
  std::wstring text;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK DescribeControl(HWND control, LPARAM param) {
  auto& out = *reinterpret_cast<Output*>(param);
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  const std::wstring text = TextOf(control);
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ used = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
  LOGFONTW face{};
  GetObjectW(used, sizeof face, &face);
  SIZE extent{};
  if (HDC dc = GetDC(control)) {
    HGDIOBJ old = SelectObject(dc, used);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
  }
  out.text += out.window_class + L"\t" + std::to_wstring(GetDlgCtrlID(control)) + L"\t" + ClassOf(control);
  for (const long v : {r.left, r.top, r.right, r.bottom, extent.cx, extent.cy}) out.text += L"\t" + std::to_wstring(v);
  out.text += L"\t" + std::wstring(face.lfFaceName) + L"\t" + std::to_wstring(face.lfHeight) + L"\t" + text + L"\n";
  return TRUE;
}

BOOL CALLBACK DescribeWindow(HWND window, LPARAM param) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != GetCurrentProcessId()) return TRUE;
  const std::wstring cls = ClassOf(window);
  for (const wchar_t* wanted : kWindowClasses) {
    if (cls != wanted) continue;
    auto& out = *reinterpret_cast<Output*>(param);
    out.window_class = cls;
    EnumChildWindows(window, DescribeControl, param);
  }
  return TRUE;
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
  Output out;
  EnumWindows(DescribeWindow, reinterpret_cast<LPARAM>(&out));
  WriteBesideModule(module, out.text);
  return FALSE;
}
