/*
 * Cuts a command line into tokens in one left-to-right pass, then drops the first to leave the
 * arguments.
 */
#include "app/command_line.h"

namespace kestrove {

namespace {

bool IsSeparator(wchar_t c) { return c <= L' '; }

}  // namespace

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> tokens;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    // Trailing blanks end here, so they add no empty token.
    if (i >= line.size()) return tokens;
    std::wstring token;
    while (i < line.size() && !IsSeparator(line[i])) {
      if (line[i] == L'"') {
        ++i;
        while (i < line.size() && line[i] != L'"') token += line[i++];
        if (i < line.size()) ++i;  // the closing quote
      } else {
        token += line[i++];
      }
    }
    // Reached even when the token is empty: a pair of quotes standing alone gives an empty
    // argument.
    tokens.push_back(std::move(token));
  }
}

std::vector<std::wstring> CommandArguments(std::wstring_view line) {
  std::vector<std::wstring> tokens = SplitCommandLine(line);
  if (!tokens.empty()) tokens.erase(tokens.begin());
  return tokens;
}

}  // namespace kestrove
