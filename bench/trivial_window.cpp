// The yardstick for the silent run: a bare window program with the main
// window's controls (menu bar, status bar, panel, address box, group boxes,
// labels, buttons, check box, in the same font and with the same texts) that
// ends as soon as its window first becomes active. No registry, no settings
// file, no second window, no COM: what is left is the cost of starting a
// window program and showing that window.
//
// With "/s" it also does the silent run's job with bare calls, as the floor
// of that job: reads the option from the settings file beside it, reads the
// history (one RegQueryValueExA per value into a reused buffer) into the
// address box with its drawing off, empties the box, deletes and creates the
// history key; at the close it writes the autostart value and the settings
// file.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/names.h"
#include "core/texts.h"

namespace {

using namespace kestrove;

HFONT g_font = nullptr;
bool g_activated = false;
bool g_silent_job = false;

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  HWND hwnd = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (hwnd && g_font) SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return hwnd;
}

HMENU Menu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 1, text::kMenuOpen);
  AppendMenuA(file, MF_STRING, 2, text::kMenuSave);
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, 3, text::kMenuReload);
  AppendMenuA(file, MF_STRING, 4, text::kMenuWrite);
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, 5, text::kMenuExit);
  HMENU edit = CreatePopupMenu();
  AppendMenuA(edit, MF_STRING, 6, text::kMenuAdd);
  AppendMenuA(edit, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(edit, MF_STRING, 7, text::kMenuDelete);
  AppendMenuA(edit, MF_STRING, 8, text::kMenuClear);
  HMENU help = CreatePopupMenu();
  AppendMenuA(help, MF_STRING, 9, text::kMenuAbout);
  AppendMenuA(help, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(help, MF_STRING, 10, text::kMenuHelpPage);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), text::kMenuFile);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), text::kMenuEdit);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), text::kMenuHelp);
  return bar;
}

HWND CreateControls(HWND form) {
  HWND status = Child(form, STATUSCLASSNAMEA, "", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0, 314, 601, 19,
                      100);
  SendMessageA(status, SB_SIMPLE, TRUE, 0);
  SendMessageA(status, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text::kStatusPleaseLoad));
  HWND panel = Child(form, "STATIC", "", SS_ETCHEDFRAME, 0, 0, 608, 23, 101);
  (void)panel;
  Child(form, "STATIC", text::kLabelAddress, SS_NOPREFIX, 8, 5, 49, 12, 111);
  HWND box = Child(form, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 56, 1, 537, 300,
                   120);
  SendMessageA(box, CB_LIMITTEXT, 0, 0);

  Child(form, "BUTTON", text::kGroupRegistry, BS_GROUPBOX, 8, 168, 585, 89, 102);
  Child(form, "STATIC", text::kLabelWriteHelp, SS_NOPREFIX, 24, 189, 368, 12, 115);
  Child(form, "STATIC", text::kLabelReloadHelp, SS_NOPREFIX, 24, 229, 288, 12, 116);
  Child(form, "BUTTON", text::kButtonWrite, BS_PUSHBUTTON | WS_TABSTOP, 472, 184, 105, 25, 132);
  Child(form, "BUTTON", text::kButtonReload, BS_PUSHBUTTON | WS_TABSTOP, 472, 224, 105, 25, 131);

  Child(form, "BUTTON", text::kGroupUrls, BS_GROUPBOX, 8, 32, 585, 129, 103);
  Child(form, "STATIC", text::kLabelDeleteHelp, SS_NOPREFIX, 24, 53, 439, 12, 112);
  Child(form, "STATIC", text::kLabelClearHelp, SS_NOPREFIX, 24, 133, 290, 12, 113);
  Child(form, "STATIC", text::kLabelAddHelp, SS_NOPREFIX, 24, 93, 425, 12, 114);
  Child(form, "BUTTON", text::kButtonDelete, BS_PUSHBUTTON | WS_TABSTOP, 472, 48, 105, 25, 133);
  Child(form, "BUTTON", text::kButtonAdd, BS_DEFPUSHBUTTON | WS_TABSTOP, 472, 88, 105, 25, 134);
  Child(form, "BUTTON", text::kButtonClear, BS_PUSHBUTTON | WS_TABSTOP, 472, 128, 105, 25, 135);

  Child(form, "BUTTON", text::kGroupOption, BS_GROUPBOX, 8, 264, 585, 41, 104);
  Child(form, "BUTTON", text::kCheckClearAtStart, BS_AUTOCHECKBOX | WS_TABSTOP, 24, 280, 561, 17, 140);
  return box;
}

std::string SettingsFile() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file(path, n);
  return file.substr(0, file.find_last_of('\\') + 1) + name::kSettingsFile;
}

void SilentJobAtStart(HWND box) {
  char option[16];
  GetPrivateProfileStringA(name::kOptionSection, name::kStartUpKey, "", option, sizeof option, SettingsFile().c_str());

  const char* history = name::kTypedUrlsKey + 1;  // without the leading "\"
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, history, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    char value[32];
    char data[1024];
    for (int i = 1;; ++i) {
      std::snprintf(value, sizeof value, "url%d", i);
      DWORD size = sizeof data - 1;
      if (RegQueryValueExA(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
          size <= 1) {
        break;
      }
      data[size] = '\0';
      SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data));
    }
    SendMessageA(box, WM_SETREDRAW, TRUE, 0);
    RegCloseKey(key);
  }
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  RegDeleteKeyA(HKEY_CURRENT_USER, history);
  if (RegCreateKeyExA(HKEY_CURRENT_USER, history, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    RegCloseKey(key);
  }
}

void SilentJobAtClose() {
  HKEY run = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, name::kRunKey + 1, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &run, nullptr) == ERROR_SUCCESS) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string command = "\"" + std::string(path, n) + "\" " + name::kSilentSwitch;
    RegSetValueExA(run, name::kAutostartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(run);
  }
  WritePrivateProfileStringA(name::kOptionSection, name::kStartUpKey, "-1", SettingsFile().c_str());
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && !g_activated) {
        g_activated = true;
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
      }
      break;
    case WM_CLOSE:
      if (g_silent_job) SilentJobAtClose();
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  g_silent_job = std::strcmp(command_line, name::kSilentSwitch) == 0;
  SetProcessDPIAware();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, "MAINICON");
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "TrivialWindow";
  if (!RegisterClassA(&wc)) return 1;

  g_font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, text::kFontFace);
  HWND form = CreateWindowExA(0, "TrivialWindow", text::kCaption,
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                              281, 140, 607, 380, nullptr, Menu(), instance, nullptr);
  if (!form) return 1;
  HWND box = CreateControls(form);
  if (g_silent_job) SilentJobAtStart(box);
  ShowWindow(form, SW_SHOWNORMAL);
  UpdateWindow(form);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DeleteObject(g_font);
  return g_activated ? 0 : 2;
}
