#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/texts.h"
#include "list/entry_list.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::Show(HistoryRow history) {
  if (shown_once_) ticks_[shown_] = form_.OptionChecked();
  shown_ = history;
  shown_once_ = true;
  editor_.reset();  // made anew for `history` when first used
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
    const std::wstring view_name = ReadShownHistoryName(env_.profiles, ExeFolder());
    const std::optional<HistoryRow> named = HistoryNamed(view_name);
    unknown_view_name_ = !named && !view_name.empty();
    Show(named.value_or(kDefaultHistory));
    Reload();
    return;
  }
  // An option that is no truth value stops the run before anything is
  // emptied, as it stops an ordinary start: its history is shown and read,
  // and the reload meets the value.
  const std::vector<HistoryRow>& cleared = ClearedAtLogOn();
  if (unreadable_option_) {
    Show(*unreadable_option_);
    Reload();
    return;
  }
  for (const HistoryRow history : cleared) {
    Show(history);
    Reload();
  }
}

const std::vector<HistoryRow>& MainCommands::ClearedAtLogOn() {
  if (cleared_at_log_on_.empty()) {
    for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
      try {
        const std::optional<bool> stored =
            ReadStartUpOption(env_.profiles, ExeFolder(), env_.decimal_separator(), KindOf(history).view_name);
        if (stored.value_or(false)) cleared_at_log_on_.push_back(history);
      } catch (const ConvertError&) {
        if (!unreadable_option_) unreadable_option_ = history;
      }
    }
    if (cleared_at_log_on_.empty()) cleared_at_log_on_.push_back(kDefaultHistory);
  }
  return cleared_at_log_on_;
}

void MainCommands::SwitchHistory(HistoryRow target) {
  if (target == shown_) return;
  bool may_be_undone = false;
  if (IsMarkedChanged(form_)) {
    switch (form_.AskSwitchQuestion()) {
      case QuestionAnswer::Yes:
        if (!Write()) return;
        may_be_undone = last_write_may_be_undone_;
        break;
      case QuestionAnswer::No:
        break;
      case QuestionAnswer::Cancel:
        return;
    }
  }
  Show(target);
  Reload();
  // The written history's notice outlives the reload of the next one.
  if (may_be_undone) form_.SetStatus(Localized(text::kStatusWrittenExplorerOpen));
}

}  // namespace kestrove
