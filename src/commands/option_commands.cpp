#include "commands/main_commands.h"
#include "core/names.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::ReadOption() {
  const auto stored = ReadStartUpOption(env_.profiles, ExeFolder(), env_.decimal_separator());
  if (stored) form_.SetOptionChecked(*stored);
}

void MainCommands::SaveOption() {
  SaveStartUpOption(env_.registry, env_.profiles, SettingsLocation{ExeFolder(), env_.places(name::kRunKey)},
                    form_.OptionChecked());
  if (!IsSilentRun(env_.arguments())) SaveShownHistoryName(env_.profiles, ExeFolder(), KindOf(shown_).view_name);
}

}  // namespace kestrove
