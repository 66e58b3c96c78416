#include "app/script_command_line.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "core/ascii.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"

namespace kestrove {
namespace {

struct Switch {
  const wchar_t* name;
  ScriptCommand::Verb verb;
  std::size_t arguments;  // after the switch; for Clear the least
};

constexpr Switch kSwitches[] = {
    {name::kClearSwitch, ScriptCommand::Verb::Clear, 1},  {name::kRemoveSwitch, ScriptCommand::Verb::Remove, 2},
    {name::kListSwitch, ScriptCommand::Verb::List, 1},    {name::kSaveSwitch, ScriptCommand::Verb::Save, 2},
    {name::kOpenSwitch, ScriptCommand::Verb::Open, 2},
};

std::optional<HistoryRow> HistoryOnCommandLine(const std::wstring& name) {
  if (EqualsIgnoringAsciiCase(name, name::kFirstHistoryName)) return kDefaultHistory;
  return HistoryNamed(name);
}

CommandLineRequest Wrong(std::wstring problem) {
  CommandLineRequest request;
  request.kind = CommandLineRequest::Kind::Wrong;
  request.problem = std::move(problem);
  return request;
}

}  // namespace

std::wstring ScriptUsage() {
  std::wstring names;
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    names += (history ? L", " : L"") + ScriptName(history);
  }
  return FormatText(text::kScriptUsage, names);
}

CommandLineRequest ParseCommandLine(const std::vector<std::wstring>& arguments) {
  CommandLineRequest request;
  if (arguments.empty()) return request;
  if (arguments.front() == name::kUsageSwitch) {
    request.kind = CommandLineRequest::Kind::Usage;
    return request;
  }
  const Switch* found = std::find_if(std::begin(kSwitches), std::end(kSwitches), [&](const Switch& s) {
    return EqualsIgnoringAsciiCase(arguments.front(), s.name);
  });
  if (found == std::end(kSwitches)) return request;

  const std::wstring& switch_text = arguments.front();
  const std::size_t given = arguments.size() - 1;
  if (given < found->arguments) return Wrong(FormatText(text::kScriptMissingArgument, switch_text));
  if (found->verb != ScriptCommand::Verb::Clear && given > found->arguments) {
    return Wrong(FormatText(text::kScriptExtraArgument, arguments[found->arguments + 1]));
  }

  ScriptCommand& command = request.command;
  command.verb = found->verb;
  const std::size_t names = found->verb == ScriptCommand::Verb::Clear ? given : 1;
  for (std::size_t i = 1; i <= names; ++i) {
    if (found->verb == ScriptCommand::Verb::Clear && EqualsIgnoringAsciiCase(arguments[i], name::kEveryHistoryName)) {
      command.histories.clear();
      for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) command.histories.push_back(history);
      continue;
    }
    const std::optional<HistoryRow> history = HistoryOnCommandLine(arguments[i]);
    if (!history) return Wrong(FormatText(text::kScriptUnknownHistory, arguments[i]));
    command.histories.push_back(*history);
  }
  // Each history once, where it was first named.
  std::vector<HistoryRow> once;
  for (const HistoryRow history : command.histories) {
    if (std::find(once.begin(), once.end(), history) == once.end()) once.push_back(history);
  }
  command.histories = std::move(once);

  if (found->verb == ScriptCommand::Verb::Remove) {
    command.text = arguments[2];
    if (command.text.empty()) return Wrong(FormatText(text::kScriptEmptyText, L""));
  }
  if (found->verb == ScriptCommand::Verb::Save || found->verb == ScriptCommand::Verb::Open) command.file = arguments[2];
  request.kind = CommandLineRequest::Kind::Script;
  return request;
}

int RunCommandLineRequest(const CommandLineRequest& request, CommandEnvironment& env, ScriptConsole& console,
                          void (*show_usage)(const std::wstring& usage)) {
  switch (request.kind) {
    case CommandLineRequest::Kind::Usage:
      if (console.HasOutput()) {
        console.Out(ScriptUsage());
      } else {
        show_usage(ScriptUsage());
      }
      return kScriptDone;
    case CommandLineRequest::Kind::Wrong:
      console.Error(ErrorBoxText(request.problem));
      console.Error(ScriptUsage());
      return kScriptWrongCommandLine;
    case CommandLineRequest::Kind::Script:
      return RunScriptCommand(request.command, env, console);
    case CommandLineRequest::Kind::Window:
      break;
  }
  return kScriptDone;
}

}  // namespace kestrove
