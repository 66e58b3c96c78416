// Splitting the process command line into the program path and arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrove {

// Splits a command line as the classic toolkit does: tokens are separated by
// blanks and control characters (bytes <= 0x20); a stretch in double quotes
// may contain them and loses its quotes (also inside a token: a"b c"d is
// "ab cd"); an unclosed quote runs to the end. The first token is the program
// path. No other character is special, so double-byte text passes unchanged
// (its bytes are never <= 0x20 nor '"').
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// The tokens after the program path.
std::vector<std::string> CommandArguments(std::string_view command_line);

}  // namespace kestrove
