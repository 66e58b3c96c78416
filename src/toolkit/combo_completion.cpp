#include "toolkit/combo_completion.h"

#include <commctrl.h>

#include <string>

#include "toolkit/window_text.h"

namespace kestrove::win {

namespace {

constexpr UINT_PTR kCompletionId = 1;

HWND ListOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

// The selected index lives in the combo box's list; setting it there leaves
// the edit field alone (CB_SETCURSEL would replace the text).
void SelectInList(HWND combo, int index) {
  if (HWND list = ListOf(combo)) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Positions are counted in UTF-16 units throughout.
void Complete(HWND combo, HWND edit) {
  const std::wstring typed = WindowText(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (typed.empty() || start != end || end != typed.size()) return;  // only when typing at the end
  // CB_FINDSTRING: the first item, from the top, that begins with the text,
  // ignoring letter case.
  const LRESULT found = SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(typed.c_str()));
  if (found == CB_ERR) return;
  const std::wstring item = ComboItemText(combo, static_cast<int>(found));
  if (item.size() < typed.size()) return;
  const std::wstring completed = typed + item.substr(typed.size());
  if (completed != typed) SetWindowTextW(edit, completed.c_str());
  SelectInList(combo, static_cast<int>(found));
  SendMessageW(edit, EM_SETSEL, typed.size(), -1);
}

// A character that completes the text typed so far: printable, and not the
// first half of a surrogate pair (the pair is complete with its second half).
bool EndsTypedCharacter(WPARAM character) {
  const bool high_surrogate = character >= 0xD800 && character <= 0xDBFF;
  return character >= 0x20 && character != 0x7F && !high_surrogate;
}

// The subclass is installed through the wide functions, so WM_CHAR carries
// one UTF-16 unit.
LRESULT CALLBACK CompletionProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR combo_param) {
  HWND combo = reinterpret_cast<HWND>(combo_param);
  switch (message) {
    case WM_CHAR: {
      const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);  // types the character
      if (wparam == VK_BACK) {
        SelectInList(combo, -1);
      } else if (EndsTypedCharacter(wparam)) {
        // No exception may leave a window procedure: text that cannot be
        // allocated is simply not completed.
        try {
          Complete(combo, edit);
        } catch (...) {
        }
      }
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, &CompletionProc, kCompletionId);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void EnableCompletion(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(combo, &info) && info.hwndItem) {
    SetWindowSubclass(info.hwndItem, &CompletionProc, kCompletionId, reinterpret_cast<DWORD_PTR>(combo));
  }
}

}  // namespace kestrove::win
