/*
 * Moves the start-up option between the check box and its store, locating it by the executable's
 * folder; without a stored value the box stays as it is.
 */
#include "commands/main_commands.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::ReadOption() {
  const auto stored = ReadStartUpOption(env_.profiles, ExeFolder(), env_.decimal_separator());
  if (stored) form_.SetOptionChecked(*stored);
}

void MainCommands::SaveOption() {
  SaveStartUpOption(env_.registry, env_.profiles, SettingsLocation{ExeFolder(), env_.run_key},
                    form_.OptionChecked());
}

}  // namespace kestrove
