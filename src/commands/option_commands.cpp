#include "commands/main_commands.h"
#include "core/errors.h"
#include "core/names.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::ReadOption() {
  const auto stored =
      ReadStartUpOption(env_.profiles, ExeFolder(), env_.decimal_separator(), KindOf(shown_).view_name);
  // The first history's value is written at every close, so a file without
  // one leaves the box as the user set it; every other history's is absent
  // when it is off.
  if (stored || shown_ != kDefaultHistory) form_.SetOptionChecked(stored.value_or(false));
}

bool MainCommands::StoredOptionOn(HistoryRow history) const {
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
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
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
  for (std::wstring& notice : notices) notice = FormatText(text::kNoticeRunEntryStays, notice);
  if (IsSilentRun(env_.arguments())) return notices;
  // A name this program does not know (a later version's) stays while the
  // window ends on the history shown in its place.
  if (shown_ == kDefaultHistory && unknown_view_name_) return notices;
  SaveShownHistoryName(env_.profiles, ExeFolder(), KindOf(shown_).view_name);
  return notices;
}

}  // namespace kestrove
