// Hooked into a running kestro.exe by the end-to-end tests, like the menu
// reader (reader_hook.h): for every control of the program's two windows it
// gives, as one UTF-16 line written into control_reader.txt beside this DLL,
// what decides whether its text fits, measured with the font the control
// draws with:
//   window class, control id, control class, left, top, right, bottom (in its
//   parent's client area), text width, text height, font face, font height,
//   text
// separated by tabs. A control with no font of its own is measured with the
// system font, as it draws. The text's width is what it covers when drawn as
// on the screen: its advances, or its glyphs where they reach further (Wine
// draws some fonts a few pixels wider than their advances add up to).
#include <windows.h>

#include <algorithm>
#include <string>

#include "reader_hook/reader_hook.h"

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
  wchar_t text[1024] = {};
  const int length = InternalGetWindowText(window, text, 1024);
  return std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

// How far right the text's glyphs reach when drawn from x 0 in a bitmap like
// the screen's (`screen` is a DC of the control).
LONG DrawnWidth(HDC screen, HGDIOBJ font, const std::wstring& text, SIZE advances) {
  if (text.empty() || advances.cx <= 0 || advances.cy <= 0) return 0;
  const int width = advances.cx * 2 + 16;
  const int height = advances.cy;
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, font);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &all, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  LONG reach = 0;
  for (int x = width - 1; x >= 0 && reach == 0; --x) {
    for (int y = 0; y < height; ++y) {
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
        reach = x + 1;
        break;
      }
    }
  }
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return reach;
}

BOOL CALLBACK DescribeControl(HWND control, LPARAM param) {
  auto& out = *reinterpret_cast<Output*>(param);
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  const std::wstring text = TextOf(control);
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(control, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  auto font = reinterpret_cast<HFONT>(answer);
  HGDIOBJ used = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
  LOGFONTW face{};
  GetObjectW(used, sizeof face, &face);
  SIZE extent{};
  if (HDC dc = GetDC(control)) {
    HGDIOBJ old = SelectObject(dc, used);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    extent.cx = std::max<LONG>(extent.cx, DrawnWidth(dc, used, text, extent));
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

}  // namespace

std::wstring kestrove::e2e::reader::Read() {
  Output out;
  EnumWindows(DescribeWindow, reinterpret_cast<LPARAM>(&out));
  return out.text;
}
