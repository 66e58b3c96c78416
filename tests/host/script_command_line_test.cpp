// The command line for scripts as a table: each switch in any letter case,
// history names, "all", missing and extra arguments, unknown names, quoted
// arguments with blanks, and the first arguments that still ask for the
// window.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/script_command_line.h"
#include "core/errors.h"
#include "core/texts.h"

namespace kestrove {
namespace {

using Kind = CommandLineRequest::Kind;
using Verb = ScriptCommand::Verb;

HistoryRow Named(const wchar_t* view_name) { return *HistoryNamed(view_name); }

std::vector<HistoryRow> Every() {
  std::vector<HistoryRow> all;
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) all.push_back(history);
  return all;
}

TEST(ScriptCommandLine, ParsesEachSwitch) {
  struct Case {
    const wchar_t* line;
    ScriptCommand command;
  };
  const HistoryRow run = Named(L"Run");
  const Case cases[] = {
      {L"k /clear Run", {Verb::Clear, {run}, L"", L""}},
      {L"k /CLEAR run explorer", {Verb::Clear, {run, Named(L"Explorer")}, L"", L""}},
      {L"k /Clear InternetExplorer run RUN", {Verb::Clear, {kDefaultHistory, run}, L"", L""}},
      {L"k /clear all", {Verb::Clear, Every(), L"", L""}},
      {L"k /clear Run ALL", {Verb::Clear, Every(), L"", L""}},
      {L"k /remove RemoteDesktop server01", {Verb::Remove, {Named(L"RemoteDesktop")}, L"server01", L""}},
      {L"k /REMOVE run \"my server\"", {Verb::Remove, {run}, L"my server", L""}},
      {L"k /list NetworkDrive", {Verb::List, {Named(L"NetworkDrive")}, L"", L""}},
      {L"k /save internetexplorer \"C:\\my lists\\a.ul\"", {Verb::Save, {kDefaultHistory}, L"", L"C:\\my lists\\a.ul"}},
      {L"k /open Explorer C:\\a.ul", {Verb::Open, {Named(L"Explorer")}, L"", L"C:\\a.ul"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line);
    const CommandLineRequest request = ParseCommandLine(CommandArguments(c.line));
    ASSERT_EQ(request.kind, Kind::Script) << request.problem;
    EXPECT_EQ(request.command, c.command);
  }
}

TEST(ScriptCommandLine, AWrongCommandLineSaysWhatIsWrong) {
  struct Case {
    const wchar_t* line;
    const text::Text& problem;
    const wchar_t* argument;
  };
  const Case cases[] = {
      {L"k /clear", text::kScriptMissingArgument, L"/clear"},
      {L"k /remove Run", text::kScriptMissingArgument, L"/remove"},
      {L"k /LIST", text::kScriptMissingArgument, L"/LIST"},
      {L"k /save Run", text::kScriptMissingArgument, L"/save"},
      {L"k /open Run", text::kScriptMissingArgument, L"/open"},
      {L"k /list Run Explorer", text::kScriptExtraArgument, L"Explorer"},
      {L"k /remove Run a b", text::kScriptExtraArgument, L"b"},
      {L"k /save Run a.ul b.ul", text::kScriptExtraArgument, L"b.ul"},
      {L"k /clear Run Browser", text::kScriptUnknownHistory, L"Browser"},
      {L"k /clear \"\"", text::kScriptUnknownHistory, L""},
      {L"k /list all", text::kScriptUnknownHistory, L"all"},
      {L"k /open \"Run \" a.ul", text::kScriptUnknownHistory, L"Run "},
      {L"k /remove Run \"\"", text::kScriptEmptyText, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line);
    const CommandLineRequest request = ParseCommandLine(CommandArguments(c.line));
    EXPECT_EQ(request.kind, Kind::Wrong);
    EXPECT_EQ(request.problem, FormatText(c.problem, c.argument));
  }
}

TEST(ScriptCommandLine, OtherFirstArgumentsAskForTheWindowAndSlashQuestionForTheUsage) {
  for (const wchar_t* line : {L"k", L"k /s", L"k /S", L"k -s", L"k /s /clear Run", L"k -clear Run", L"k clear Run",
                              L"k /clearall", L"k x /clear Run"}) {
    SCOPED_TRACE(testing::Message() << line);
    EXPECT_EQ(ParseCommandLine(CommandArguments(line)).kind, Kind::Window);
  }
  for (const wchar_t* line : {L"k /?", L"k /? /clear Run"}) {
    SCOPED_TRACE(testing::Message() << line);
    EXPECT_EQ(ParseCommandLine(CommandArguments(line)).kind, Kind::Usage);
  }
}

TEST(ScriptCommandLine, TheUsageNamesEveryHistory) {
  const std::wstring usage = ScriptUsage();
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    EXPECT_NE(usage.find(ScriptName(history)), std::wstring::npos) << history;
  }
  EXPECT_EQ(usage.find(L"%s"), std::wstring::npos);
}

}  // namespace
}  // namespace kestrove
