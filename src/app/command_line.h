// Splitting the process command line into the program path and arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrove {

// Splits a command line (UTF-16, as GetCommandLineW gives it) as the classic
// toolkit does: tokens are separated by blanks and control characters
// (characters <= U+0020); a stretch in double quotes may contain them and
// loses its quotes (also inside a token: a"b c"d is "ab cd"); an unclosed
// quote runs to the end. The first token is the program path. No other
// character is special.
std::vector<std::wstring> SplitCommandLine(std::wstring_view command_line);

// The tokens after the program path.
std::vector<std::wstring> CommandArguments(std::wstring_view command_line);

}  // namespace kestrove
