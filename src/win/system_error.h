// The system's descriptions of error codes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace kestrove::win {

// FormatMessage's text for the code (Win32 error or HRESULT), from the
// system's table in the user's language, as the system gives it; nothing when
// the system has no text for it.
std::optional<std::wstring> SystemDescription(DWORD code);

// The description of a Win32 error code without its trailing line break; the
// code in decimal when the system has no text for it.
std::wstring SystemErrorMessage(DWORD code);

}  // namespace kestrove::win
