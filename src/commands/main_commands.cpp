#include "commands/main_commands.h"

#include <algorithm>
#include <utility>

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
  ReloadHistory();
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

// When the history key cannot be opened the list stays, and so do its times.
// A reload that fails part way leaves entries without times.
void MainCommands::ReloadHistory() {
  TypedUrlTimes kept = std::exchange(times_, {});
  if (!TypedUrlStore(env_.registry, env_.typed_urls_key).Load(form_)) {
    times_ = std::move(kept);
    return;
  }
  // Older browsers keep no times: then the list is not copied to look for them.
  TypedUrlTimeStore times(env_.registry, env_.typed_urls_time_key);
  if (times.Exists()) times_ = times.Read(form_.Items());
}

void MainCommands::Write() {
  const std::vector<std::wstring> entries = form_.Items();
  TypedUrlStore(env_.registry, env_.typed_urls_key).Save(entries);
  const std::uint64_t now = env_.now();
  if (TypedUrlTimeStore(env_.registry, env_.typed_urls_time_key).Write(entries, times_, now)) {
    // The entries written with this time keep it at the next write.
    for (const std::wstring& entry : entries) times_.emplace(entry, now);
  }
  CleanUpList(form_);
  form_.SetStatus(FromCp932(text::kStatusRegistryWritten));
  MarkUnchanged(form_);
}

void MainCommands::DeleteSelected() {
  const int index = form_.ItemIndex();
  const std::wstring removed = index >= 0 ? form_.Item(static_cast<std::size_t>(index)) : std::wstring();
  DeleteSelectedUrl(form_);
  if (index < 0) return;
  // Another copy of the text stays listed, and keeps the time, only when the
  // list held repeats (after a reload that failed part way).
  const std::vector<std::wstring> left = form_.Items();
  if (std::find(left.begin(), left.end(), removed) == left.end()) times_.erase(removed);
}

void MainCommands::ClearAll() {
  ClearAllUrls(form_);
  times_.clear();
}

bool MainCommands::ConfirmClose() {
  if (!IsMarkedChanged(form_)) return true;
  switch (form_.AskCloseQuestion()) {
    case CloseAnswer::Yes:
      Write();
      return true;
    case CloseAnswer::Cancel:
      return false;
    case CloseAnswer::No:
    case CloseAnswer::Other:
      return true;
  }
  return true;
}

}  // namespace kestrove
