#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/language.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "stores/settings_store.h"

namespace kestrove {

void MainCommands::Show(History history) {
  shown_ = history;
  store_.reset();  // made anew for `history` when first used
  history_stamp_.clear();
  form_.Clear();
  form_.MarkShownHistory(history);
  const text::Text* suffix = KindOf(history).caption_suffix;
  ShowUnchangedHistory(form_, suffix ? Localized(*suffix) : L"");
}

void MainCommands::Start() {
  History shown = kDefaultHistory;
  if (!IsSilentRun(env_.arguments())) {
    shown = HistoryNamed(ReadShownHistoryName(env_.profiles, ExeFolder())).value_or(kDefaultHistory);
  }
  Show(shown);
  Reload();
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
