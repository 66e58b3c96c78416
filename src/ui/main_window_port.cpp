// What the commands see of the main window (MainFormPort).
#include <utility>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/texts.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "toolkit/application.h"
#include "toolkit/menu.h"

namespace kestrove::ui {

namespace {

// Switches the address box's drawing off for a batch of changes.
class RedrawOff {
 public:
  explicit RedrawOff(win::ComboBox& box) : box_(box) { box_.SetRedraw(false); }
  ~RedrawOff() {
    box_.SetRedraw(true);
    InvalidateRect(box_.Handle(), nullptr, TRUE);
  }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  win::ComboBox& box_;
};

// A question box with Yes, No and Cancel (Esc and the close box answer
// Cancel); `otherwise` when no box could be shown.
QuestionAnswer AskYesNoCancel(const text::Text& question, const text::Text& caption, QuestionAnswer otherwise) {
  switch (win::App().MessageBox(Localized(question), Localized(caption), MB_YESNOCANCEL)) {
    case IDYES:
      return QuestionAnswer::Yes;
    case IDNO:
      return QuestionAnswer::No;
    case IDCANCEL:
      return QuestionAnswer::Cancel;
    default:
      return otherwise;
  }
}

}  // namespace

std::size_t MainWindow::Count() const { return static_cast<std::size_t>(address_box_.Count()); }

std::wstring MainWindow::Item(std::size_t index) const { return address_box_.Item(static_cast<int>(index)); }

std::vector<std::wstring> MainWindow::Items() const { return address_box_.Items(); }

void MainWindow::AppendItem(const wchar_t* entry) {
  const LRESULT result = address_box_.AddItem(entry);
  if (result == CB_ERR || result == CB_ERRSPACE) throw OutOfResourcesError(Localized(text::kErrorCannotInsertLine));
}

void MainWindow::Append(const std::vector<std::wstring>& entries) {
  if (filling_) {
    for (const std::wstring& entry : entries) AppendItem(entry.c_str());
    return;
  }
  RedrawOff batch(address_box_);
  for (const std::wstring& entry : entries) AppendItem(entry.c_str());
}

void MainWindow::BeginFilling() {
  if (filling_) return;
  filling_ = true;
  address_box_.SetRedraw(false);
}

void MainWindow::EndFilling() {
  if (!filling_) return;
  filling_ = false;
  address_box_.SetRedraw(true);
  InvalidateRect(address_box_.Handle(), nullptr, TRUE);
}

void MainWindow::Remove(std::size_t index) { address_box_.DeleteItem(static_cast<int>(index)); }

void MainWindow::Clear() { address_box_.Clear(); }

void MainWindow::ReplaceTexts(std::span<const wchar_t* const> entries) {
  RedrawOff batch(address_box_);
  address_box_.Clear();
  for (const wchar_t* entry : entries) AppendItem(entry);
}

int MainWindow::ItemIndex() const { return address_box_.ItemIndex(); }

std::wstring MainWindow::EditText() const { return address_box_.Text(); }

void MainWindow::SetEditText(const std::wstring& text) { address_box_.SetText(text); }

void MainWindow::SetStatus(const std::wstring& sentence) { status_bar_.SetSimpleText(sentence); }

std::wstring MainWindow::Caption() const { return Form::Caption(); }

void MainWindow::SetCaption(const std::wstring& caption) { Form::SetCaption(caption); }

bool MainWindow::OptionChecked() const { return clear_at_log_on_box_.Checked(); }

void MainWindow::SetOptionChecked(bool checked) { clear_at_log_on_box_.SetChecked(checked); }

void MainWindow::SetOptionText(const std::wstring& text) { clear_at_log_on_box_.SetCaption(text); }

void MainWindow::ClickClearAll() { OnClearAll(); }

void MainWindow::ClickWrite() { OnWrite(); }

// The binding is used once: it is dropped before the close runs, so a close
// that fails (its error shown) or is refused leaves the window open for the
// user instead of closing again at every activation, and an activation
// during the close cannot start it a second time.
void MainWindow::BindActivationToExit() {
  OnActivate = [this] {
    OnActivate = nullptr;
    OnExit();
  };
}

// Without a box the window closes as after No, and stays as after Cancel.
QuestionAnswer MainWindow::AskCloseQuestion() {
  return AskYesNoCancel(*Words().close_question, text::kCloseQuestionCaption, QuestionAnswer::No);
}

QuestionAnswer MainWindow::AskSwitchQuestion() {
  return AskYesNoCancel(*Words().switch_question, text::kSwitchQuestionCaption, QuestionAnswer::Cancel);
}

// No is the default answer: Enter keeps what the other program wrote.
bool MainWindow::AskOverwriteQuestion() {
  return win::App().MessageBox(Localized(text::kOverwriteQuestion), Localized(text::kOverwriteQuestionCaption),
                               MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void MainWindow::SetRules(const ListRules& rules) {
  EntryListView::SetRules(rules);
  const text::ListWords& words = Words();
  const std::pair<int, const text::Text*> labels[] = {
      {id::kAddressLabel, words.entry_label}, {id::kDeleteLabel, words.delete_help},
      {id::kAddLabel, words.add_help},        {id::kClearLabel, words.clear_help},
      {id::kWriteLabel, words.write_help},    {id::kReloadLabel, words.reload_help},
  };
  for (const auto& [control, text] : labels) win::Label(win::FindChild(Handle(), control)).SetCaption(Localized(*text));
  const std::pair<int, const text::Text*> captions[] = {
      {id::kUrlGroup, words.entries_group},   {id::kRegistryGroup, words.history_group},
      {id::kDeleteButton, words.delete_button}, {id::kAddButton, words.add_button},
      {id::kClearButton, words.clear_button}, {id::kWriteButton, words.write_button},
      {id::kReloadButton, words.reload_button},
  };
  for (const auto& [control, text] : captions) {
    SetWindowTextW(win::FindChild(Handle(), control), Localized(*text).c_str());
  }
  const std::pair<int, const text::Text*> items[] = {
      {id::kMenuAdd, words.add_menu}, {id::kMenuDelete, words.delete_menu}, {id::kMenuClear, words.clear_menu}};
  for (const auto& [item, text] : items) win::SetMenuItemText(GetMenu(Handle()), item, Localized(*text));
}

bool MainWindow::AskYesNo(const std::wstring& question) {
  return win::App().MessageBox(question, Localized(text::kApplicationTitle), MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// CheckMenuRadioItem also gives the items the radio mark's look.
void MainWindow::MarkShownHistory(HistoryRow shown) {
  const int last = id::kMenuViewFirst + static_cast<int>(HistoryKinds().size()) - 1;
  CheckMenuRadioItem(GetMenu(Handle()), id::kMenuViewFirst, last, id::kMenuViewFirst + static_cast<int>(shown),
                     MF_BYCOMMAND);
}

}  // namespace kestrove::ui
