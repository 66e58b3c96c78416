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

}  // namespace kestrove
