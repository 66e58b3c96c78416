// The silent run with no window: the main window's own commands, from the
// start to the closing steps, on a stand-in that holds the list, the check
// box and the caption in memory.
#pragma once

#include "commands/main_commands.h"

namespace kestrove {

// True when the run is done: every history to clear emptied and written, the
// autostart value and the settings file written as a close writes them.
// False when it met what only the window can show (an error, a question):
// nothing is shown, and what it did is what the windowed silent run does
// again before it meets the same.
bool RunSilentlyWithoutWindow(CommandEnvironment& env);

}  // namespace kestrove
