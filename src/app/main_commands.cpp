/*
 * Carries out the form's commands on its list: reading it from the registry, writing it back,
 * deleting entries and settling whether the form may close. Reading and writing both end by
 * marking the list unchanged, and ConfirmClose asks its question only when that mark is gone.
 */
#include "app/main_commands.h"

#include "core/cp932.h"
#include "core/path.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "stores/typed_url_store.h"

namespace kestrove {

bool IsSilentRun(const std::vector<std::wstring>& arguments) {
  return !arguments.empty() && arguments.front() == name::kSilentSwitch;
}

std::wstring MainCommands::ExeFolder() const { return ExtractFilePath(env_.exe_path()); }

void MainCommands::Reload() {
  TypedUrlStore(env_.registry, env_.typed_urls_key).Load(form_);
  CleanUpList(form_);
  ReadOption();
  form_.SetStatus(FromCp932(text::kStatusRegistryRead));
  MarkUnchanged(form_);
  if (IsSilentRun(env_.arguments())) {
    form_.ClickClearAll();
    form_.ClickWrite();
    form_.BindActivationToExit();
  }
}

void MainCommands::WriteReg() {
  // Saved before CleanUpList runs, so the registry gets the items as the form held them.
  TypedUrlStore(env_.registry, env_.typed_urls_key).Save(form_.Items());
  CleanUpList(form_);
  form_.SetStatus(FromCp932(text::kStatusRegistryWritten));
  MarkUnchanged(form_);
}

void MainCommands::DeleteSelected() { DeleteSelectedUrl(form_); }

void MainCommands::ClearAll() { ClearAllUrls(form_); }

bool MainCommands::ConfirmClose() {
  if (!IsMarkedChanged(form_)) return true;
  switch (form_.AskCloseQuestion()) {
    case CloseAnswer::Yes:
      WriteReg();
      return true;
    case CloseAnswer::Cancel:
      return false;
    // Declining to write still lets the form close; only Cancel keeps it open.
    case CloseAnswer::No:
    case CloseAnswer::Other:
      return true;
  }
  return true;
}

}  // namespace kestrove
