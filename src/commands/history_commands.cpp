/*
 * Chooses which history the form shows and which registry keys belong to it. Show only prepares an
 * emptied list, so Start and SwitchHistory both call Reload after it.
 */
#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/language.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "stores/settings_store.h"

namespace kestrove {

HistoryKeys MainCommands::Keys() const {
  if (shown_ == History::Explorer) return {env_.typed_paths_key, std::nullopt};
  return {env_.typed_urls_key, env_.typed_urls_time_key};
}

void MainCommands::Show(History history) {
  shown_ = history;
  times_.clear();
  form_.Clear();
  form_.MarkShownHistory(history);
  ShowUnchangedHistory(form_, history == History::Explorer ? Localized(text::kCaptionExplorer) : L"");
}

void MainCommands::Start() {
  // A silent run takes the browser history whatever the stored setting says.
  Show(IsSilentRun(env_.arguments()) ? History::Browser : ReadShownHistory(env_.profiles, ExeFolder()));
  Reload();
}

void MainCommands::SwitchHistory(History target) {
  if (target == shown_) return;
  if (IsMarkedChanged(form_)) {
    switch (form_.AskSwitchQuestion()) {
      case CloseAnswer::Yes:
        // Must come before Show, which changes shown_ and clears the times that Write uses.
        Write();
        break;
      case CloseAnswer::No:
        break;
      case CloseAnswer::Cancel:
        return;
    }
  }
  Show(target);
  Reload();
}

}  // namespace kestrove
