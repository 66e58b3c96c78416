// Message boxes (class #32770) of another process, as the user sees them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrove::driver {

struct MessageBoxInfo {
  std::string caption;
  std::string text;
  std::vector<int> buttons;               // visible buttons' identifiers (IDOK, IDYES, ...), in z-order
  std::vector<std::string> button_texts;  // their captions, same order
  bool has_icon = false;                  // a visible icon is shown
  HWND owner = nullptr;
};
MessageBoxInfo ReadMessageBox(HWND box);

// Clicks the box's button `button_id` (IDOK, IDYES, ...).
void AnswerMessageBox(HWND box, int button_id);

}  // namespace kestrove::driver
