// Splitting the command line into the program path and arguments, and the
// silent-mode test on the arguments.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/main_commands.h"

namespace kestrove {
namespace {

using Tokens = std::vector<std::string>;

TEST(SplitCommandLine, SplitsLikeTheClassicToolkit) {
  struct Case {
    const char* name;
    std::string line;
    Tokens tokens;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t  ", {}},
      {"program only", "kestro.exe", {"kestro.exe"}},
      {"switch", "kestro.exe /s", {"kestro.exe", "/s"}},
      {"quoted path with blanks", "\"C:\\Program Files\\k\\kestro.exe\" /s",
       {"C:\\Program Files\\k\\kestro.exe", "/s"}},
      {"runs of separators", "  a \t\r\n b   c  ", {"a", "b", "c"}},
      {"control characters separate", "a\x01" "b\x1f" "c", {"a", "b", "c"}},
      {"quotes inside a token", "x a\"b c\"d", {"x", "ab cd"}},
      {"empty quotes are an empty token", "x \"\" /s", {"x", "", "/s"}},
      {"unclosed quote runs to the end", "x \"/s y", {"x", "/s y"}},
      {"quote right after a token", "x /s\"\"", {"x", "/s"}},
      // 0x95 0x5C is one double-byte character whose second byte is "\".
      {"double-byte text unchanged", "x \x95\x5C\x8E\xA6", {"x", "\x95\x5C\x8E\xA6"}},
      {"bytes above 0x7f are no separators", "x \xA0\xFF", {"x", "\xA0\xFF"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.tokens) << c.name;
  }
}

TEST(CommandArguments, DropsTheProgramPathAndDecidesSilentMode) {
  struct Case {
    const char* line;
    Tokens arguments;
    bool silent;
  };
  const Case cases[] = {
      {"", {}, false},
      {"kestro.exe", {}, false},
      {"kestro.exe /s", {"/s"}, true},
      {"\"C:\\a b\\kestro.exe\" \"/s\"", {"/s"}, true},
      {"kestro.exe /s more args", {"/s", "more", "args"}, true},
      {"kestro.exe /S", {"/S"}, false},
      {"kestro.exe -s", {"-s"}, false},
      {"kestro.exe /s1", {"/s1"}, false},
      {"kestro.exe x /s", {"x", "/s"}, false},
      {"\"/s\"", {}, false},  // the first token is the program, whatever it says
  };
  for (const Case& c : cases) {
    const Tokens arguments = CommandArguments(c.line);
    EXPECT_EQ(arguments, c.arguments) << c.line;
    EXPECT_EQ(IsSilentRun(arguments), c.silent) << c.line;
  }
}

}  // namespace
}  // namespace kestrove
