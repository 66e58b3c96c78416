// The command line for scripts: one command on named histories, with no
// window and no question. What it says goes to a console port; the exit
// status says how it ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/main_commands.h"
#include "stores/history_kinds.h"

namespace kestrove {

struct ScriptCommand {
  enum class Verb { Clear, Remove, List, Save, Open };
  Verb verb = Verb::Clear;
  std::vector<HistoryRow> histories;  // one, or for Clear each named once, in the order named
  std::wstring text;               // Remove: what an entry to remove contains
  std::wstring file;               // Save and Open: the list file
  bool operator==(const ScriptCommand&) const = default;
};

// Exit statuses.
inline constexpr int kScriptDone = 0;
inline constexpr int kScriptWrongCommandLine = 1;
inline constexpr int kScriptFailed = 2;

// Where a script command's lines go: entries and reports to standard output,
// errors to standard error. A line is given without its line break.
class ScriptConsole {
 public:
  virtual ~ScriptConsole() = default;
  virtual void Out(std::wstring_view line) = 0;
  virtual void Error(std::wstring_view line) = 0;
  // Whether standard output reaches anything (a console, a file, a pipe).
  virtual bool HasOutput() const = 0;
};

// A history's name on the command line.
std::wstring ScriptName(HistoryRow history);

// How /list writes an entry on its line: each line break in it (CR LF, CR or
// LF) as one blank.
std::wstring OnOneLine(std::wstring entry);

// Runs the command. Each history is read and written through its editor; one
// that another program changed between the read and the write is read and
// the command applied again, once. The messages of a history name it. A
// history or file that cannot be read or written is kScriptFailed; the
// others named are still done, and what was written stays written.
int RunScriptCommand(const ScriptCommand& command, CommandEnvironment& env, ScriptConsole& console);

}  // namespace kestrove
