// Reading a window's text and a combo box item's text in UTF-16, however long.
#pragma once

#include <windows.h>

#include <string>

namespace kestrove::win {

// GetWindowTextW (WM_GETTEXT for a window of this process).
std::wstring WindowText(HWND window);

// CB_GETLBTEXTLEN + CB_GETLBTEXT; empty for an index out of range.
std::wstring ComboItemText(HWND combo, int index);

}  // namespace kestrove::win
