// Keyboard input to another process's window, and the foreground it needs.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace kestrove::driver {

// A visible top-level window of the test process. Bringing it to the front
// takes the activation from the program under test, so that bringing the
// program's window back activates that window anew.
class DecoyWindow {
 public:
  DecoyWindow();
  ~DecoyWindow();
  DecoyWindow(const DecoyWindow&) = delete;
  DecoyWindow& operator=(const DecoyWindow&) = delete;
  HWND Hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// Makes `window` the foreground window and waits until it has stayed so for
// a moment (Wine applies a request from another process a little later).
void BringToFront(HWND window);
// Keyboard input through SendInput. Each brings `target`'s top-level window
// to the front first, and returns once its thread has handled the keys and
// the characters made from them (or the keys hid or destroyed the focused
// control), and has handled messages again.
// Presses `key` with the modifier keys held (VK_SHIFT, VK_CONTROL, VK_MENU).
void PressKey(HWND target, WORD key, std::initializer_list<WORD> modifiers = {});
// Types printable ASCII text key by key.
void TypeText(HWND target, const std::string& text);

}  // namespace kestrove::driver
