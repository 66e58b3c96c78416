// Windows and controls of another process: read and worked through the W
// messages, which Wine marshals between processes (several A messages it does
// not). Texts are UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrove::driver {

// SendMessageTimeoutW with the driver's time limit; throws when it fails.
LRESULT Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// ---------------------------------------------------------------- reading

std::string ClassOf(HWND window);
// WM_GETTEXT: a window's caption, a control's text, a combo box's edit text.
std::string WindowText(HWND window);
// The descendant of `parent` (at any depth) with control identifier `id`.
HWND Control(HWND parent, int id);
// Every descendant of `parent`, at any depth.
std::vector<HWND> Descendants(HWND parent);
// The combo box's list (CB_GETLBTEXT).
std::vector<std::string> ComboItems(HWND combo);
int ComboSelection(HWND combo);  // CB_GETCURSEL: -1 when none
bool IsChecked(HWND button);     // BM_GETCHECK == BST_CHECKED
// SB_GETTEXTW for part 0 (the simple text in simple mode), through a buffer
// inside the owning process: Wine does not marshal it.
std::string StatusText(HWND status_bar);
// The window's rectangle in the client coordinates of `form`.
RECT RectIn(HWND form, HWND window);
RECT ClientRectOf(HWND window);  // left and top are 0
bool IsEnabled(HWND window);
bool IsVisible(HWND window);
// The window with the keyboard focus in `window`'s thread (nullptr if none).
HWND FocusedWindow(HWND window);
HWND ForegroundWindow();

// ---------------------------------------------------------------- acting
// None of these waits for a handler to finish: a handler may open a modal box.
// Each returns once the target thread has taken the message or is inside a
// modal loop (Sync), so a check that follows sees the effect of a handler that
// did not open a box.

// Returns once `window`'s thread has handled every message sent to it before
// (or, inside a modal loop, handles messages again).
void Sync(HWND window);
void Click(HWND button);                 // BM_CLICK, as a mouse click would
void Command(HWND form, int id);         // WM_COMMAND from a menu item (code 0, no control)
void SetText(HWND window, const std::string& text);  // WM_SETTEXT
// CB_SETCURSEL, then CBN_SELCHANGE to the box's parent, as the box itself
// notifies when the user picks an entry.
void SelectComboItem(HWND combo, int index);
void Close(HWND window);                 // posts WM_CLOSE
void SysClose(HWND window);              // posts WM_SYSCOMMAND SC_CLOSE

}  // namespace kestrove::driver
