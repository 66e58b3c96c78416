// Paths of the running program and tests on the file system.
#pragma once

#include <string>

namespace kestrove::win {

// Full path of the running executable (GetModuleFileNameW), however long.
// Empty when the system cannot say.
std::wstring ExeName();

// True only when a file (not a folder) of that name exists.
bool FileExists(const std::wstring& path);

}  // namespace kestrove::win
