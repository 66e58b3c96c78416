/*
 * Turns failures into a thrown DriverError and polls conditions against a time limit.
 */
#include "waiting.h"

namespace kestrove::driver {

void Fail(const std::string& what) { throw DriverError(what); }

void FailWin32(const std::string& what, DWORD error) {
  Fail(what + " failed (error " + std::to_string(error) + ")");
}

void WaitUntil(const std::function<bool()>& done, const std::string& what, DWORD timeout_ms) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    // Tested before the clock, so `done` runs once even with a timeout of 0.
    if (done()) return;
    if (GetTickCount64() - start >= timeout_ms) {
      Fail("timed out after " + std::to_string(timeout_ms) + " ms waiting for " + what);
    }
    Sleep(20);
  }
}

}  // namespace kestrove::driver
