#include "commands/main_commands.h"

#include <algorithm>
#include <utility>

#include "core/language.h"
#include "core/names.h"
#include "core/path.h"
#include "core/texts.h"
#include "list/entry_list.h"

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
  CleanUpAppended(form_, ReloadHistory());
  ReadOption();
  form_.SetStatus(Localized(*KindOf(shown_).read_status));
  MarkUnchanged(form_);
  undo_.Read();
  if (!IsSilentRun(env_.arguments())) return;
  const std::vector<HistoryRow>& histories = ClearedAtLogOn();
  const auto cleared = std::find(histories.begin(), histories.end(), shown_);
  if (cleared == histories.end()) return;
  form_.ClickClearAll();
  form_.ClickWrite();
  if (cleared + 1 == histories.end()) form_.BindActivationToExit();
}

namespace {

// The history on its way into the address box, seen on its way for the
// clean-up after it.
class IntoList final : public EntrySink {
 public:
  explicit IntoList(EntryListView& list) : list_(list) {}
  void Clear() override {
    list_.Clear();
    appended_.Cleared();
  }
  void Append(const std::vector<std::wstring>& batch) override {
    list_.Append(batch);
    appended_.Appended(batch);
  }
  AppendedEntries TakeAppended() { return std::move(appended_); }

 private:
  EntryListView& list_;
  AppendedEntries appended_;
};

// The box drawn once, when the whole history is in.
class Filling {
 public:
  explicit Filling(EntryListView& list) : list_(list) { list_.BeginFilling(); }
  ~Filling() { list_.EndFilling(); }
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  EntryListView& list_;
};

}  // namespace

HistoryEditor& MainCommands::Editor() {
  if (!editor_) editor_ = std::make_unique<HistoryEditor>(shown_, StoreContextOf(env_));
  return *editor_;
}

// When the history key cannot be opened the list stays, and so does what the
// store keeps of its entries.
AppendedEntries MainCommands::ReloadHistory() {
  IntoList sink(form_);
  Filling filling(form_);
  Editor().Read(sink);
  return sink.TakeAppended();
}

bool MainCommands::Write() {
  std::vector<std::wstring> entries = form_.Items();
  HistoryEditor::WriteResult result = Editor().Write(entries, IsSilentRun(env_.arguments()));
  // While the question is open the window still handles messages: after it
  // the box is read again rather than taken to hold the entries.
  bool asked = false;
  if (result.outcome == HistoryEditor::Outcome::ChangedElsewhere) {
    if (!form_.AskOverwriteQuestion()) return false;
    asked = true;
    result = Editor().Write(entries, true);
  }
  switch (result.outcome) {
    case HistoryEditor::Outcome::TooManyEntries:
      form_.SetStatus(Localized(text::kStatusTooManyEntries));
      return false;
    case HistoryEditor::Outcome::Error:
      std::rethrow_exception(result.error);
    case HistoryEditor::Outcome::ChangedElsewhere:  // written over it above
    case HistoryEditor::Outcome::Written:
      break;
  }
  bool shows_entries = false;
  if (asked) {
    CleanUpList(form_);
  } else {
    shows_entries = CleanUpList(form_, entries);
  }
  const HistoryKind& kind = KindOf(shown_);
  const bool may_be_undone = kind.copied_by_explorer_windows && env_.explorer_window_open && env_.explorer_window_open();
  last_write_may_be_undone_ = may_be_undone;
  const bool remembered = kind.remembered_by_open_powershell && env_.powershell_running && env_.powershell_running();
  const text::Text& written = *kind.written_status;
  form_.SetStatus(Localized(may_be_undone ? text::kStatusWrittenExplorerOpen
                            : remembered  ? text::kStatusWrittenPowerShellOpen
                                          : written));
  MarkUnchanged(form_);
  if (shows_entries) {
    undo_.Written(std::move(entries));
  } else {
    undo_.Written(form_);
  }
  return true;
}

void MainCommands::DeleteSelected() {
  const int index = form_.ItemIndex();
  const std::wstring removed = index >= 0 ? form_.Item(static_cast<std::size_t>(index)) : std::wstring();
  DeleteSelectedEntry(form_);
  if (index < 0) return;
  // Another copy of the text stays listed, and keeps its data, only when the
  // list held repeats (after a reload that failed part way).
  const std::vector<std::wstring> left = form_.Items();
  if (std::find(left.begin(), left.end(), removed) == left.end()) Editor().Forget(removed);
}

void MainCommands::ClearAll() {
  ClearAllEntries(form_);
  Editor().ForgetAll();
}

bool MainCommands::ConfirmClose() {
  if (!IsMarkedChanged(form_)) return true;
  switch (form_.AskCloseQuestion()) {
    case QuestionAnswer::Yes:
      return Write();
    case QuestionAnswer::Cancel:
      return false;
    case QuestionAnswer::No:
      return true;
  }
  return true;
}

}  // namespace kestrove
