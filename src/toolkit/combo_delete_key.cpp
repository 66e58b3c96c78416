#include "toolkit/combo_delete_key.h"

#include <commctrl.h>

namespace kestrove::win {

namespace {

constexpr UINT_PTR kDeleteKeyId = 2;

// The highlighted item is the list's selection, which follows the arrow keys
// and the mouse while the list is open.
int HighlightedItem(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(combo, &info) || !info.hwndList) return -1;
  return static_cast<int>(SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0));
}

bool CtrlOrAltDown() { return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000); }

LRESULT CALLBACK DeleteKeyProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR combo_param) {
  HWND combo = reinterpret_cast<HWND>(combo_param);
  switch (message) {
    case WM_KEYDOWN:
      if (wparam == VK_DELETE && !CtrlOrAltDown() && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) &&
          HighlightedItem(combo) >= 0) {
        SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), kComboDeleteHighlighted),
                     reinterpret_cast<LPARAM>(combo));
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, &DeleteKeyProc, kDeleteKeyId);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void EnableDeleteFromList(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(combo, &info) && info.hwndItem) {
    SetWindowSubclass(info.hwndItem, &DeleteKeyProc, kDeleteKeyId, reinterpret_cast<DWORD_PTR>(combo));
  }
}

}  // namespace kestrove::win
