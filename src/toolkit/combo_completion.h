// Completion of typed text in a drop-down combo box from its own list.
#pragma once

#include <windows.h>

namespace kestrove::win {

// After each character typed at the end of the combo box's text, the first
// item (in list order) that begins with the typed text, ignoring letter case,
// completes it; the completed part is selected so that the next character
// replaces it, and that item becomes the selected one. Backspace completes
// nothing and leaves no item selected. The completion ends with the box.
void EnableCompletion(HWND combo);

}  // namespace kestrove::win
