#include "commands/main_commands.h"
#include "core/errors.h"
#include "core/names.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::ReadOption() {
  const auto stored =
      ReadStartUpOption(env_.profiles, ExeFolder(), env_.decimal_separator(), KindOf(shown_).view_name);
  if (stored) form_.SetOptionChecked(*stored);
}

bool MainCommands::StoredOptionOn(History history) const {
  try {
    return ReadStartUpOption(env_.profiles, ExeFolder(), env_.decimal_separator(), KindOf(history).view_name)
        .value_or(false);
  } catch (const ConvertError&) {
    return false;
  }
}

std::vector<std::wstring> MainCommands::SaveOption() {
  if (shown_once_) ticks_[shown_] = form_.OptionChecked();
  std::vector<HistoryOption> options;
  bool any_on = false;
  for (History history = 0; history < HistoryKinds().size(); ++history) {
    // The first history's option is written at every close: one not shown
    // in this run keeps what the file holds.
    std::optional<bool> ticked = ticks_[history];
    const bool on = ticked ? *ticked : StoredOptionOn(history);
    if (history == kDefaultHistory) ticked = on;
    options.push_back({KindOf(history).view_name, ticked});
    any_on = any_on || on;
  }
  std::vector<std::wstring> notices = SaveStartUpOptions(
      env_.registry, env_.profiles, SettingsLocation{ExeFolder(), env_.places(name::kRunKey)}, any_on, options);
  if (!IsSilentRun(env_.arguments())) SaveShownHistoryName(env_.profiles, ExeFolder(), KindOf(shown_).view_name);
  for (std::wstring& notice : notices) notice = FormatText(text::kNoticeRunEntryStays, notice);
  return notices;
}

}  // namespace kestrove
