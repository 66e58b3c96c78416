// The wait pointer for the length of a scope.
#pragma once

#include <windows.h>

namespace kestrove::win {

// Shows the system's wait pointer from construction until destruction, which
// puts back the pointer shown before, also when the scope is left by an
// exception. Meant for work that keeps the message loop waiting: the pointer
// stays as set until the next mouse move is handled.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace kestrove::win
