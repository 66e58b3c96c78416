// The system's description of a Win32 error code.
#pragma once

#include <windows.h>

#include <string>

namespace kestrove::win {

// FormatMessage's text for the code, without its trailing line break; the
// code in decimal when the system has no text for it.
std::wstring SystemErrorMessage(DWORD code);

}  // namespace kestrove::win
