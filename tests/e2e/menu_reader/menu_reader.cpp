// Hooked into a running kestro.exe by the end-to-end tests (reader_hook.h):
// reads the main window's menu from inside the process, where the menu
// handles are valid, and gives its texts as UTF-16 lines, written into
// menu_reader.txt beside this DLL. Each item of the menu bar is followed by
// its submenu's items, indented by two spaces; a separator reads "-"; a
// checked item ends in " (o)" with the radio mark, " (v)" with a tick; a
// greyed one in " (greyed)".
#include <windows.h>

#include <string>

#include "reader_hook/reader_hook.h"

namespace {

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
  const HWND form = kestrove::e2e::reader::ProgramMainWindow();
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

}  // namespace

std::wstring kestrove::e2e::reader::Read() { return ReadMenu(); }
