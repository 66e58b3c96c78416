// What the main window's commands need from the window beyond the entry list:
// the option check box, firing button clicks, the silent-mode activation hook,
// the mark of the history shown, and the close and switch questions.
#pragma once

#include "list/entry_list_view.h"
#include "stores/history_kinds.h"

namespace kestrove {

// Answers of the close and switch questions.
enum class QuestionAnswer { Yes, No, Cancel };

class MainFormPort : public EntryListView {
 public:
  virtual bool OptionChecked() const = 0;
  virtual void SetOptionChecked(bool checked) = 0;
  // The option check box's caption: the option of the history shown.
  virtual void SetOptionText(const std::wstring& text) = 0;

  // Run a command as its button does: the same handler as a press.
  virtual void ClickClearAll() = 0;
  virtual void ClickWrite() = 0;

  // Silent mode: the window closes as soon as it first becomes active.
  virtual void BindActivationToExit() = 0;

  // Shows the close question (Yes / No / Cancel) and returns the answer.
  virtual QuestionAnswer AskCloseQuestion() = 0;

  // Puts the View menu's radio mark on the item of `shown`.
  virtual void MarkShownHistory(HistoryRow shown) = 0;
  // Shows the switch question (Yes / No / Cancel) and returns the answer.
  virtual QuestionAnswer AskSwitchQuestion() = 0;
  // Shows the overwrite question (Yes / No) and returns true for Yes.
  virtual bool AskOverwriteQuestion() = 0;
  // Shows `question` with Yes and No, No the default, and returns true for Yes.
  virtual bool AskYesNo(const std::wstring& question) = 0;
};

}  // namespace kestrove
