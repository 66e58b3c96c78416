// What the command line asks for: the window (an ordinary or a silent run),
// the usage, or a command for scripts; or it is a wrong command line.
#pragma once

#include <string>
#include <vector>

#include "commands/script_commands.h"

namespace kestrove {

struct CommandLineRequest {
  enum class Kind { Window, Usage, Wrong, Script };
  Kind kind = Kind::Window;
  ScriptCommand command;  // Script
  std::wstring problem;   // Wrong: what is wrong, in the window's language
};

// The arguments after the program path. A first argument that is none of the
// script switches (compared without regard to ASCII letter case; "/s" among
// them) asks for the window; "/?" asks for the usage whatever follows.
CommandLineRequest ParseCommandLine(const std::vector<std::wstring>& arguments);

// The usage text, naming every history.
std::wstring ScriptUsage();

// Runs what the command line asks for, unless it is the window, and returns
// the exit status: the usage to standard output (to `show_usage` when that
// reaches nothing), kScriptDone; a wrong command line's problem and the usage
// to standard error, kScriptWrongCommandLine; a script command's own status.
int RunCommandLineRequest(const CommandLineRequest& request, CommandEnvironment& env, ScriptConsole& console,
                          void (*show_usage)(const std::wstring& usage));

}  // namespace kestrove
