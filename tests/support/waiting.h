// What every part of the test driver shares: its one error type and its waits.
//
// A helper that cannot do its job throws DriverError with a message saying
// what it was doing; GoogleTest reports that as a failure of the test. Every
// wait has a hard limit (kTimeoutMs unless given).
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace kestrove::driver {

inline constexpr DWORD kTimeoutMs = 10000;

class DriverError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what);
// "<what> failed (error N)", N being `error` or else GetLastError().
[[noreturn]] void FailWin32(const std::string& what, DWORD error = GetLastError());

// Polls `done` every 20 ms until it answers true; throws DriverError saying
// "timed out after N ms waiting for <what>" when the time is up.
void WaitUntil(const std::function<bool()>& done, const std::string& what, DWORD timeout_ms = kTimeoutMs);

}  // namespace kestrove::driver
