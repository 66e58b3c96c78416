#include "commands/main_commands.h"

namespace kestrove {

void MainCommands::RecordUndo() { undo_.Record(form_); }

bool MainCommands::CanUndo() const { return undo_.CanUndo(form_); }

void MainCommands::Undo() { undo_.Undo(form_); }

}  // namespace kestrove
