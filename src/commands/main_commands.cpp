#include "commands/main_commands.h"

#include <algorithm>
#include <optional>

#include "core/language.h"
#include "core/path.h"
#include "core/texts.h"
#include "list/url_list.h"

namespace kestrove {

bool IsSilentRun(const std::vector<std::wstring>& arguments) {
  return !arguments.empty() && arguments.front() == name::kSilentSwitch;
}

std::wstring MainCommands::ExeFolder() const { return ExtractFilePath(env_.exe_path()); }

std::optional<std::wstring> MainCommands::HelpPage() const {
  std::wstring page = ExeFolder() + LocalizedHelpFile();
  if (!env_.file_exists(page)) return std::nullopt;
  return page;
}

void MainCommands::Reload() {
  ReloadHistory();
  CleanUpList(form_);
  ReadOption();
  form_.SetStatus(Localized(text::kStatusRegistryRead));
  MarkUnchanged(form_);
  // The log-on option clears the browser's history only.
  if (shown_ == History::Browser && IsSilentRun(env_.arguments())) {
    form_.ClickClearAll();
    form_.ClickWrite();
    form_.BindActivationToExit();
  }
}

namespace {

// The history on its way into the address box: each batch gets the times of
// its entries, then goes into the box.
class HistoryIntoList : public EntrySink {
 public:
  // Without a time reader (a history that keeps no times) no times are read.
  HistoryIntoList(UrlListView& list, TypedUrlTimeReader* time_reader, TypedUrlTimes& times)
      : list_(list), time_reader_(time_reader), times_(times) {}
  void Clear() override {
    list_.Clear();
    times_.clear();
  }
  void Append(const std::vector<std::wstring>& batch) override {
    if (time_reader_) time_reader_->Read(batch, times_);
    list_.Append(batch);
  }

 private:
  UrlListView& list_;
  TypedUrlTimeReader* time_reader_;
  TypedUrlTimes& times_;
};

}  // namespace

// When the history key cannot be opened the list stays, and so do its times.
// A reload that stops part way leaves the entries read before with their times.
void MainCommands::ReloadHistory() {
  const HistoryKeys keys = Keys();
  std::optional<TypedUrlTimeReader> time_reader;
  if (keys.times) time_reader.emplace(env_.registry, *keys.times);
  HistoryIntoList sink(form_, time_reader ? &*time_reader : nullptr, times_);
  TypedUrlStore(env_.registry, keys.entries).Load(sink, history_stamp_);
}

bool MainCommands::Write() {
  const HistoryKeys keys = Keys();
  TypedUrlStore history(env_.registry, keys.entries);
  if (!IsSilentRun(env_.arguments()) && history.Stamp() != history_stamp_ && !form_.AskOverwriteQuestion()) {
    return false;
  }
  const std::vector<std::wstring> entries = form_.Items();
  try {
    history_stamp_ = history.Save(entries);
  } catch (...) {
    // What was written is the program's own change, not another's.
    history_stamp_ = history.Stamp();
    throw;
  }
  if (keys.times) {
    const std::uint64_t now = env_.now();
    if (TypedUrlTimeStore(env_.registry, *keys.times).Write(entries, times_, now)) {
      // The entries written with this time keep it at the next write.
      for (const std::wstring& entry : entries) times_.emplace(entry, now);
    }
  }
  CleanUpList(form_);
  form_.SetStatus(Localized(text::kStatusRegistryWritten));
  MarkUnchanged(form_);
  return true;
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
      return Write();
    case CloseAnswer::Cancel:
      return false;
    case CloseAnswer::No:
      return true;
  }
  return true;
}

}  // namespace kestrove
