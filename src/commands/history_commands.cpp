#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/language.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::Show(History history) {
  if (shown_once_) ticks_[shown_] = form_.OptionChecked();
  shown_ = history;
  shown_once_ = true;
  store_.reset();  // made anew for `history` when first used
  history_stamp_.clear();
  form_.Clear();
  form_.MarkShownHistory(history);
  const HistoryKind& kind = KindOf(history);
  form_.SetOptionText(Localized(*kind.option_text));
  form_.SetOptionChecked(ticks_[history].value_or(false));
  form_.SetRules({kind.words, kind.add_limit});
  ShowUnchangedHistory(form_, kind.caption_suffix ? Localized(*kind.caption_suffix) : L"");
}

void MainCommands::Start() {
  if (!IsSilentRun(env_.arguments())) {
    Show(HistoryNamed(ReadShownHistoryName(env_.profiles, ExeFolder())).value_or(kDefaultHistory));
    Reload();
    return;
  }
  for (const History history : ClearedAtLogOn()) {
    Show(history);
    Reload();
  }
}

const std::vector<History>& MainCommands::ClearedAtLogOn() {
  if (cleared_at_log_on_.empty()) {
    for (History history = 0; history < HistoryKinds().size(); ++history) {
      if (StoredOptionOn(history)) cleared_at_log_on_.push_back(history);
    }
    if (cleared_at_log_on_.empty()) cleared_at_log_on_.push_back(kDefaultHistory);
  }
  return cleared_at_log_on_;
}

void MainCommands::SwitchHistory(History target) {
  if (target == shown_) return;
  if (IsMarkedChanged(form_)) {
    switch (form_.AskSwitchQuestion()) {
      case CloseAnswer::Yes:
        if (!Write()) return;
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
