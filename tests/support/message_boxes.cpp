/*
 * Turns a message box into a MessageBoxInfo by sorting its child windows by class, style and
 * identifier, and answers a box by clicking one of its buttons.
 */
#include "message_boxes.h"

#include "controls.h"
#include "text.h"
#include "waiting.h"

namespace kestrove::driver {

MessageBoxInfo ReadMessageBox(HWND box) {
  constexpr int kTextId = 0xFFFF;  // the message's static control
  MessageBoxInfo info;
  info.caption = WindowText(box);
  info.owner = GetWindow(box, GW_OWNER);
  for (HWND child : Descendants(box)) {
    const std::wstring cls = Utf16(ClassOf(child));
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    // Window class names ignore case, so the comparison does too.
    if (_wcsicmp(cls.c_str(), L"Static") == 0) {
      // The type is a number in the low style bits, not a flag, so it is masked before comparing.
      if ((style & SS_TYPEMASK) == SS_ICON) {
        if (IsWindowVisible(child) && Send(child, STM_GETICON, 0, 0) != 0) info.has_icon = true;
      } else if (GetDlgCtrlID(child) == kTextId) {
        info.text = WindowText(child);
      }
    } else if (_wcsicmp(cls.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
      info.buttons.push_back(GetDlgCtrlID(child));
      info.button_texts.push_back(WindowText(child));
    }
  }
  return info;
}

void AnswerMessageBox(HWND box, int button_id) {
  HWND button = GetDlgItem(box, button_id);
  // A hidden button counts as missing, matching what ReadMessageBox lists.
  if (!button || !IsWindowVisible(button)) {
    Fail("message box " + Describe(box) + " has no button " + std::to_string(button_id));
  }
  Click(button);
}

}  // namespace kestrove::driver
