// The floor that kestro.exe's runs are measured against: the cheapest window
// program that does the same job with bare calls, in the same window (menu
// bar, status bar, panel, address box, group boxes, labels, buttons, check
// box, in the same font and with the same texts). No second window, no COM,
// no DLL beyond the ones these calls need, no teardown: it returns from
// WinMain with its window still there and lets the process end take it.
//
//   trivial_window.exe      reads the option from the settings file beside it
//                           (GetPrivateProfileStringW) and the history (one
//                           RegQueryValueExW per value) into the address box
//                           with its redraw off, tries the history's times
//                           key, then shows the window and runs until it is
//                           closed or ended from outside.
//   trivial_window.exe /s   the silent run: reads every history's option;
//                           for the browser's history (when its option is on,
//                           or no option is) the same as above, then empties
//                           the box, deletes and creates the history key and
//                           tries the times key; for every other history
//                           whose option is on, reads it into the box and
//                           empties it as its format keeps an empty history;
//                           then shows the window and, on its first
//                           activation, writes the autostart value (an
//                           option on) and the options into the settings
//                           file, flushes that file and ends. It never paints: the activation comes
//                           inside ShowWindow, the quit message is taken
//                           before any paint message, and no WM_PAINT may
//                           reach the window or the message loop (exit code 3
//                           if one does).
//   trivial_window.exe /s --no-window   the same registry and file work as
//                           the silent run, with no window: the histories
//                           read and emptied, then the autostart value and
//                           the settings file written, and the end.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string>

#include "bench_histories.h"
#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"

namespace {

using namespace kestrove;

constexpr int kBoxId = 120;
constexpr int kStatusId = 100;
constexpr int kCheckId = 140;
constexpr wchar_t kClassName[] = L"TrivialWindow";

HFONT g_font = nullptr;
bool g_silent = false;
bool g_activated = false;
bool g_painted = false;

HWND Child(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int w, int h,
           int id) {
  HWND hwnd = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (hwnd && g_font) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return hwnd;
}

void AppendItem(HMENU menu, UINT id, const char* text) {
  AppendMenuW(menu, MF_STRING, id, FromCp932(text).c_str());
}

void AppendPopup(HMENU bar, HMENU popup, const char* text) {
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), FromCp932(text).c_str());
}

HMENU Menu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendItem(file, 1, text::kMenuOpen.japanese);
  AppendItem(file, 2, text::kMenuSave.japanese);
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendItem(file, 3, text::kMenuReload.japanese);
  AppendItem(file, 4, text::kMenuWrite.japanese);
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendItem(file, 5, text::kMenuExit.japanese);
  HMENU edit = CreatePopupMenu();
  AppendItem(edit, 6, text::kMenuAdd.japanese);
  AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
  AppendItem(edit, 7, text::kMenuDelete.japanese);
  AppendItem(edit, 8, text::kMenuClear.japanese);
  HMENU help = CreatePopupMenu();
  AppendItem(help, 9, text::kMenuAbout.japanese);
  AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
  AppendItem(help, 10, text::kMenuHelpPage.japanese);
  AppendPopup(bar, file, text::kMenuFile.japanese);
  AppendPopup(bar, edit, text::kMenuEdit.japanese);
  AppendPopup(bar, help, text::kMenuHelp.japanese);
  return bar;
}

void SetStatus(HWND form, const char* text) {
  SendDlgItemMessageW(form, kStatusId, SB_SETTEXTW, SB_SIMPLEID,
                      reinterpret_cast<LPARAM>(FromCp932(text).c_str()));
}

void CreateControls(HWND form) {
  HWND status = Child(form, STATUSCLASSNAMEW, L"", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0, 314, 601, 19,
                      kStatusId);
  SendMessageW(status, SB_SIMPLE, TRUE, 0);
  Child(form, L"STATIC", L"", SS_ETCHEDFRAME, 0, 0, 608, 23, 101);
  Child(form, L"STATIC", FromCp932(text::kLabelAddress.japanese), SS_NOPREFIX, 8, 5, 49, 12, 111);
  HWND box = Child(form, L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 56, 1, 537, 300,
                   kBoxId);
  SendMessageW(box, CB_LIMITTEXT, 0, 0);

  Child(form, L"BUTTON", FromCp932(text::kGroupRegistry.japanese), BS_GROUPBOX, 8, 168, 585, 89, 102);
  Child(form, L"STATIC", FromCp932(text::kLabelWriteHelp.japanese), SS_NOPREFIX, 24, 189, 368, 12, 115);
  Child(form, L"STATIC", FromCp932(text::kLabelReloadHelp.japanese), SS_NOPREFIX, 24, 229, 288, 12, 116);
  Child(form, L"BUTTON", FromCp932(text::kButtonWrite.japanese), BS_PUSHBUTTON | WS_TABSTOP, 472, 184, 105, 25, 132);
  Child(form, L"BUTTON", FromCp932(text::kButtonReload.japanese), BS_PUSHBUTTON | WS_TABSTOP, 472, 224, 105, 25, 131);

  Child(form, L"BUTTON", FromCp932(text::kGroupUrls.japanese), BS_GROUPBOX, 8, 32, 585, 129, 103);
  Child(form, L"STATIC", FromCp932(text::kLabelDeleteHelp.japanese), SS_NOPREFIX, 24, 53, 439, 12, 112);
  Child(form, L"STATIC", FromCp932(text::kLabelClearHelp.japanese), SS_NOPREFIX, 24, 133, 290, 12, 113);
  Child(form, L"STATIC", FromCp932(text::kLabelAddHelp.japanese), SS_NOPREFIX, 24, 93, 425, 12, 114);
  Child(form, L"BUTTON", FromCp932(text::kButtonDelete.japanese), BS_PUSHBUTTON | WS_TABSTOP, 472, 48, 105, 25, 133);
  Child(form, L"BUTTON", FromCp932(text::kButtonAdd.japanese), BS_DEFPUSHBUTTON | WS_TABSTOP, 472, 88, 105, 25, 134);
  Child(form, L"BUTTON", FromCp932(text::kButtonClear.japanese), BS_PUSHBUTTON | WS_TABSTOP, 472, 128, 105, 25, 135);

  Child(form, L"BUTTON", FromCp932(text::kGroupOption.japanese), BS_GROUPBOX, 8, 264, 585, 41, 104);
  Child(form, L"BUTTON", FromCp932(text::kCheckClearAtStart.japanese), BS_AUTOCHECKBOX | WS_TABSTOP, 24, 280, 561, 17,
        kCheckId);
}

std::wstring ExeFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring file(path, n);
  return file.substr(0, file.find_last_of(L'\\') + 1);
}

std::wstring SettingsFile() { return ExeFolder() + name::kSettingsFile; }

// The keys without their leading "\".
const wchar_t* HistoryKey() { return name::kTypedUrlsKey + 1; }
const wchar_t* TimesKey() { return name::kTypedUrlsTimeKey + 1; }

// kestro.exe keeps the time of every entry in a key beside the history and
// reads and writes it with the history, when that key is there. The bench
// keeps it absent, so opening it is all either program does with it.
void TryTimesKey() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, TimesKey(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) RegCloseKey(key);
}

// The command line's first argument: the text after the program's name.
bool IsSilentRun() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    for (++line; *line && *line != L'"'; ++line) {
    }
    if (*line) ++line;
  } else {
    while (*line > L' ') ++line;
  }
  while (*line && *line <= L' ') ++line;
  const std::size_t length = std::wcslen(name::kSilentSwitch);
  return std::wcsncmp(line, name::kSilentSwitch, length) == 0 && line[length] <= L' ';
}

using bench::Format;
using bench::kOtherHistories;
using bench::kOthers;
using bench::OtherHistory;

bool OptionOn(const wchar_t* key) {
  wchar_t option[16];
  GetPrivateProfileStringW(name::kOptionSection, key, L"", option, 16, SettingsFile().c_str());
  return option[0] && std::wcscmp(option, L"0") != 0;
}

bool g_browser_option = false;
bool g_other_options[kOthers] = {};

// Only a silent run reads the other histories' options (an ordinary start
// reads the option of the history it shows).
void ReadOptions() {
  g_browser_option = OptionOn(name::kStartUpKey);
  if (!g_silent) return;
  for (std::size_t i = 0; i < kOthers; ++i) g_other_options[i] = OptionOn(kOtherHistories[i].option_key);
}

bool AnyOtherOption() {
  for (const bool on : g_other_options) {
    if (on) return true;
  }
  return false;
}

// A value's text into the address box; false when it is missing or empty.
bool AddValue(HWND box, HKEY key, const wchar_t* value) {
  wchar_t data[1024];
  DWORD size = sizeof data - sizeof data[0];
  if (RegQueryValueExW(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
      size <= sizeof data[0]) {
    return false;
  }
  data[size / sizeof data[0]] = L'\0';
  SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data));
  return true;
}

// Another history read into the box and emptied: a numbered key deleted and
// created anew; a lettered one's MRUList emptied and its letters deleted;
// Remote Desktop's MRU values deleted.
void ClearOtherHistory(HWND form, const OtherHistory& history) {
  HWND box = GetDlgItem(form, kBoxId);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, history.key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  wchar_t value[32];
  switch (history.format) {
    case Format::Numbered:
      for (int i = 1; std::swprintf(value, 32, L"%ls%d", name::kEntryPrefix, i), AddValue(box, key, value); ++i) {
      }
      break;
    case Format::MruNumbered:
      for (int i = 0; std::swprintf(value, 32, L"%ls%d", name::kMruPrefix, i), AddValue(box, key, value); ++i) {
      }
      break;
    case Format::Lettered: {
      wchar_t order[32] = {};
      DWORD size = sizeof order - sizeof order[0];
      RegQueryValueExW(key, name::kMruListValue, nullptr, nullptr, reinterpret_cast<BYTE*>(order), &size);
      for (const wchar_t* letter = order; *letter; ++letter) {
        const wchar_t one[2] = {*letter, L'\0'};
        AddValue(box, key, one);
      }
      break;
    }
  }
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  if (history.format == Format::Numbered) {
    RegCloseKey(key);
    RegDeleteKeyW(HKEY_CURRENT_USER, history.key);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, history.key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) == ERROR_SUCCESS) {
      RegCloseKey(key);
    }
    return;
  }
  if (history.format == Format::Lettered) {
    RegSetValueExW(key, name::kMruListValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
  }
  // The values named by one letter, or by "MRU" and digits, go.
  for (DWORD index = 0;;) {
    wchar_t name_buffer[32];
    DWORD length = 32;
    if (RegEnumValueW(key, index, name_buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::wstring value_name(name_buffer, length);
    const bool entry = history.format == Format::Lettered
                           ? value_name.size() == 1 && value_name[0] >= L'a' && value_name[0] <= L'z'
                           : value_name.size() > 3 && value_name.compare(0, 3, name::kMruPrefix) == 0;
    if (entry && RegDeleteValueW(key, value_name.c_str()) == ERROR_SUCCESS) continue;
    ++index;
  }
  RegCloseKey(key);
}

// The option and the history, as every run starts; a silent run reads the
// browser's history only when it clears it.
void ReadAtStart(HWND form) {
  CheckDlgButton(form, kCheckId, g_browser_option ? BST_CHECKED : BST_UNCHECKED);
  if (g_silent && !g_browser_option && AnyOtherOption()) return;

  HWND box = GetDlgItem(form, kBoxId);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, HistoryKey(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    wchar_t value[32];
    wchar_t data[1024];
    for (int i = 1;; ++i) {
      std::swprintf(value, 32, L"%ls%d", name::kEntryPrefix, i);
      DWORD size = sizeof data - sizeof data[0];
      if (RegQueryValueExW(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
          size <= sizeof data[0]) {
        break;
      }
      data[size / sizeof data[0]] = L'\0';
      SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data));
    }
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    RegCloseKey(key);
    TryTimesKey();
  }
  SetStatus(form, text::kStatusRegistryRead.japanese);
}

// The silent run's clear-all and write: an empty history key.
void EmptyHistory(HWND form) {
  SendDlgItemMessageW(form, kBoxId, CB_RESETCONTENT, 0, 0);
  RegDeleteKeyW(HKEY_CURRENT_USER, HistoryKey());
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, HistoryKey(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) == ERROR_SUCCESS) {
    RegCloseKey(key);
  }
  TryTimesKey();
  SetStatus(form, text::kStatusRegistryWritten.japanese);
}

// The close: the autostart value deleted and, with an option on, written
// again; the options into the settings file, flushed to the disk.
void SaveOption(bool browser_on) {
  const bool on = browser_on || AnyOtherOption();
  HKEY run = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, name::kRunKey + 1, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &run, nullptr) == ERROR_SUCCESS) {
    RegDeleteValueW(run, name::kAutostartValue);
    if (on) {
      const std::wstring command = L"\"" + ExeFolder() + name::kExeFile + L"\" " + name::kSilentSwitch;
      RegSetValueExW(run, name::kAutostartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(run);
  }
  const std::wstring settings = SettingsFile();
  WritePrivateProfileStringW(name::kOptionSection, name::kStartUpKey, browser_on ? L"-1" : L"0", settings.c_str());
  for (std::size_t i = 0; i < kOthers; ++i) {
    if (g_other_options[i]) {
      WritePrivateProfileStringW(name::kOptionSection, kOtherHistories[i].option_key, L"-1", settings.c_str());
    }
  }
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, settings.c_str());
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && !g_activated) {
        g_activated = true;
        if (g_silent) {
          SaveOption(IsDlgButtonChecked(hwnd, kCheckId) == BST_CHECKED);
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
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

// The silent run's registry and file work alone: every read goes on as with
// the window, into no box.
int SilentRunWithoutWindow() {
  ReadOptions();
  ReadAtStart(nullptr);
  if (g_browser_option || !AnyOtherOption()) EmptyHistory(nullptr);
  for (std::size_t i = 0; i < kOthers; ++i) {
    if (g_other_options[i]) ClearOtherHistory(nullptr, kOtherHistories[i]);
  }
  SaveOption(g_browser_option);
  return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  g_silent = IsSilentRun();
  if (g_silent && std::wcsstr(GetCommandLineW(), L" --no-window")) return SilentRunWithoutWindow();
  SetProcessDPIAware();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  if (!RegisterClassW(&wc)) return 1;

  g_font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, FromCp932(text::kFontFace).c_str());
  HWND form = CreateWindowExW(0, kClassName, FromCp932(text::kCaption.japanese).c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                              281, 140, 607, 380, nullptr, Menu(), instance, nullptr);
  if (!form) return 1;
  CreateControls(form);
  ReadOptions();
  ReadAtStart(form);
  if (g_silent) {
    if (g_browser_option || !AnyOtherOption()) EmptyHistory(form);
    for (std::size_t i = 0; i < kOthers; ++i) {
      if (g_other_options[i]) ClearOtherHistory(form, kOtherHistories[i]);
    }
  }
  ShowWindow(form, SW_SHOW);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_PAINT) g_painted = true;
    if (IsDialogMessageW(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (!g_activated) return 2;
  return g_silent && g_painted ? 3 : 0;
}
