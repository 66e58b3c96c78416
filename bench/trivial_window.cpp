// The floor that kestro.exe's runs are measured against: the cheapest window
// program that does the same job with bare calls, in the same window (menu
// bar, status bar, panel, address box, group boxes, labels, buttons, check
// box, in the same font and with the same texts). No second window, no COM,
// no DLL beyond the ones these calls need, no teardown: it returns from
// WinMain with its window still there and lets the process end take it.
//
//   trivial_window.exe      reads the option from the settings file beside it
//                           and the history (one RegQueryValueExA per value)
//                           into the address box with its redraw off, then
//                           shows the window and runs until it is closed or
//                           ended from outside.
//   trivial_window.exe /s   the silent run: the same, then empties the box,
//                           deletes and creates the history key, shows the
//                           window and, on its first activation, writes the
//                           autostart value (option on) and the settings file
//                           and ends. It never paints: the activation comes
//                           inside ShowWindow, the quit message is taken
//                           before any paint message, and no WM_PAINT may
//                           reach the window or the message loop (exit code 3
//                           if one does).
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/names.h"
#include "core/texts.h"

namespace {

using namespace kestrove;

constexpr int kBoxId = 120;
constexpr int kStatusId = 100;
constexpr int kCheckId = 140;

HFONT g_font = nullptr;
bool g_silent = false;
bool g_activated = false;
bool g_painted = false;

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

void CreateControls(HWND form) {
  HWND status = Child(form, STATUSCLASSNAMEA, "", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0, 314, 601, 19,
                      kStatusId);
  SendMessageA(status, SB_SIMPLE, TRUE, 0);
  Child(form, "STATIC", "", SS_ETCHEDFRAME, 0, 0, 608, 23, 101);
  Child(form, "STATIC", text::kLabelAddress, SS_NOPREFIX, 8, 5, 49, 12, 111);
  HWND box = Child(form, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 56, 1, 537, 300,
                   kBoxId);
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
  Child(form, "BUTTON", text::kCheckClearAtStart, BS_AUTOCHECKBOX | WS_TABSTOP, 24, 280, 561, 17, kCheckId);
}

std::string ExeFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string file(path, n);
  return file.substr(0, file.find_last_of('\\') + 1);
}

const char* HistoryKey() { return name::kTypedUrlsKey + 1; }  // without the leading "\"

// The option and the history, as every run starts.
void ReadAtStart(HWND form) {
  char option[16];
  GetPrivateProfileStringA(name::kOptionSection, name::kStartUpKey, "", option, sizeof option,
                           (ExeFolder() + name::kSettingsFile).c_str());
  CheckDlgButton(form, kCheckId, std::strcmp(option, "0") != 0 && option[0] ? BST_CHECKED : BST_UNCHECKED);

  HWND box = GetDlgItem(form, kBoxId);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, HistoryKey(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    char value[32];
    char data[1024];
    for (int i = 1;; ++i) {
      std::snprintf(value, sizeof value, "%s%d", name::kEntryPrefix, i);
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
  SendDlgItemMessageA(form, kStatusId, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text::kStatusRegistryRead));
}

// The silent run's clear-all and write: an empty history key.
void EmptyHistory(HWND form) {
  SendDlgItemMessageA(form, kBoxId, CB_RESETCONTENT, 0, 0);
  RegDeleteKeyA(HKEY_CURRENT_USER, HistoryKey());
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, HistoryKey(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) == ERROR_SUCCESS) {
    RegCloseKey(key);
  }
  SendDlgItemMessageA(form, kStatusId, SB_SETTEXTA, SB_SIMPLEID,
                      reinterpret_cast<LPARAM>(text::kStatusRegistryWritten));
}

// The close: the autostart value deleted and, with the option on, written
// again; the option into the settings file.
void SaveOption(HWND form) {
  const bool on = IsDlgButtonChecked(form, kCheckId) == BST_CHECKED;
  HKEY run = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, name::kRunKey + 1, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &run, nullptr) == ERROR_SUCCESS) {
    RegDeleteValueA(run, name::kAutostartValue);
    if (on) {
      const std::string command = "\"" + ExeFolder() + name::kExeFile + "\" " + name::kSilentSwitch;
      RegSetValueExA(run, name::kAutostartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>(command.size() + 1));
    }
    RegCloseKey(run);
  }
  WritePrivateProfileStringA(name::kOptionSection, name::kStartUpKey, on ? "-1" : "0",
                             (ExeFolder() + name::kSettingsFile).c_str());
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && !g_activated) {
        g_activated = true;
        if (g_silent) {
          SaveOption(hwnd);
          PostQuitMessage(0);
        }
      }
      break;
    case WM_PAINT:
      g_painted = true;
      break;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  g_silent = std::strcmp(command_line, name::kSilentSwitch) == 0;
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
  CreateControls(form);
  ReadAtStart(form);
  if (g_silent) EmptyHistory(form);
  ShowWindow(form, SW_SHOW);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_PAINT) g_painted = true;
    if (IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (!g_activated) return 2;
  return g_silent && g_painted ? 3 : 0;
}
