#include "app/command_line.h"

namespace kestrove {

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i >= line.size()) return tokens;
    std::string token;
    while (i < line.size() && !IsSeparator(line[i])) {
      if (line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') token += line[i++];
        if (i < line.size()) ++i;  // the closing quote
      } else {
        token += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
}

std::vector<std::string> CommandArguments(std::string_view line) {
  std::vector<std::string> tokens = SplitCommandLine(line);
  if (!tokens.empty()) tokens.erase(tokens.begin());
  return tokens;
}

}  // namespace kestrove
