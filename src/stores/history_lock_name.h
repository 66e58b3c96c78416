// The named mutex through which PowerShell's sessions take turns at their
// history file: "PSReadLineHistoryFile_" and the decimal FNV-1a 32-bit hash of
// the file's full path in lower case, over its UTF-16 code units, low byte
// then high byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrove {

// The hash of a path already in lower case.
std::uint32_t HistoryPathHash(std::wstring_view lower_case_path);

std::wstring HistoryLockName(std::wstring_view lower_case_path);

}  // namespace kestrove
