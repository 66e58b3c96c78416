// Splitting the command line into the program path and arguments, and the
// silent-mode test on the arguments.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "commands/main_commands.h"

namespace kestrove {
namespace {

using Tokens = std::vector<std::wstring>;

// Blanks and control characters end a token except inside quotes, and the quotes themselves are
// dropped without ending it: x a"b c"d gives "x" and "ab cd". The row's name is printed on a
// failure, since several lines differ only in characters that do not show.
TEST(SplitCommandLine, SplitsLikeTheClassicToolkit) {
  struct Case {
    const wchar_t* name;
    std::wstring line;
    Tokens tokens;
  };
  const Case cases[] = {
      {L"empty", L"", {}},
      {L"blanks only", L" \t  ", {}},
      {L"program only", L"kestro.exe", {L"kestro.exe"}},
      {L"switch", L"kestro.exe /s", {L"kestro.exe", L"/s"}},
      {L"quoted path with blanks", L"\"C:\\Program Files\\k\\kestro.exe\" /s",
       {L"C:\\Program Files\\k\\kestro.exe", L"/s"}},
      {L"runs of separators", L"  a \t\r\n b   c  ", {L"a", L"b", L"c"}},
      {L"control characters separate", L"a\x01" L"b\x1f" L"c", {L"a", L"b", L"c"}},
      {L"quotes inside a token", L"x a\"b c\"d", {L"x", L"ab cd"}},
      {L"empty quotes are an empty token", L"x \"\" /s", {L"x", L"", L"/s"}},
      {L"unclosed quote runs to the end", L"x \"/s y", {L"x", L"/s y"}},
      {L"quote right after a token", L"x /s\"\"", {L"x", L"/s"}},
      // 0x95 0x5C is one double-byte character whose second byte is "\".
      {L"text beyond ASCII unchanged", L"x \u8868\u793A\\ \U0001F600", {L"x", L"\u8868\u793A\\", L"\U0001F600"}},
      {L"characters above U+0020 are no separators", L"x \u00A0\u3000\u0085", {L"x", L"\u00A0\u3000\u0085"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.tokens) << c.name;
  }
}

// The silent test is exact and looks at the first argument alone: "/s more args" is silent, while
// "x /s", "/S" and "/s1" are not. The program path is dropped first, so a program called "/s" does
// not count.
TEST(CommandArguments, DropsTheProgramPathAndDecidesSilentMode) {
  struct Case {
    const wchar_t* line;
    Tokens arguments;
    bool silent;
  };
  const Case cases[] = {
      {L"", {}, false},
      {L"kestro.exe", {}, false},
      {L"kestro.exe /s", {L"/s"}, true},
      {L"\"C:\\a b\\kestro.exe\" \"/s\"", {L"/s"}, true},
      {L"kestro.exe /s more args", {L"/s", L"more", L"args"}, true},
      {L"kestro.exe /S", {L"/S"}, false},
      {L"kestro.exe -s", {L"-s"}, false},
      {L"kestro.exe /s1", {L"/s1"}, false},
      {L"kestro.exe x /s", {L"x", L"/s"}, false},
      {L"\"/s\"", {}, false},  // the first token is the program, whatever it says
  };
  for (const Case& c : cases) {
    // IsSilentRun gets the arguments split here rather than the row's, so the last expectation
    // covers both functions working together; a wrong split may fail both expectations for one
    // line.
    const Tokens arguments = CommandArguments(c.line);
    EXPECT_EQ(arguments, c.arguments) << c.line;
    EXPECT_EQ(IsSilentRun(arguments), c.silent) << c.line;
  }
}

}  // namespace
}  // namespace kestrove
