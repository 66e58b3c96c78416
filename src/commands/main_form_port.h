// What the main window's commands need from the window beyond the URL list:
// the option check box, firing button clicks, the silent-mode activation hook
// and the close question.
#pragma once

#include "list/url_list_view.h"

namespace kestrove {

// Answers of the close question, as the system's message box returns them.
enum class CloseAnswer { Yes = 6, No = 7, Cancel = 2, Other = 0 };

class MainFormPort : public UrlListView {
 public:
  virtual bool OptionChecked() const = 0;
  virtual void SetOptionChecked(bool checked) = 0;

  // Fire a button's click from code: the same handler as a press.
  virtual void ClickClearAll() = 0;  // Button5
  virtual void ClickWrite() = 0;     // Button2

  // Silent mode: the window closes as soon as it first becomes active.
  virtual void BindActivationToExit() = 0;

  // Shows the close question (Yes / No / Cancel) and returns the answer.
  virtual CloseAnswer AskCloseQuestion() = 0;
};

}  // namespace kestrove
