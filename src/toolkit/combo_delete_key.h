// Delete and Shift+Delete on the highlighted item of a drop-down combo box's
// open list, reported to the box's parent.
#pragma once

#include <windows.h>

namespace kestrove::win {

// The notification code of the WM_COMMAND the box's parent receives (from
// the box, with its identifier) when Delete or Shift+Delete is pressed while
// the list is open on an item. Above the codes the combo box sends itself.
inline constexpr int kComboDeleteHighlighted = 0x4001;

// While the list is closed, the keys edit the text as always. The handling
// ends with the box.
void EnableDeleteFromList(HWND combo);

}  // namespace kestrove::win
