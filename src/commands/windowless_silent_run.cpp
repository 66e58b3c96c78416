#include "commands/windowless_silent_run.h"

#include "commands/list_in_memory.h"

namespace kestrove {
namespace {

// A question would need someone to answer it.
struct QuestionAsked {};

class WindowlessForm final : public MainFormPort {
 public:
  // The commands its clicks run.
  void Wire(MainCommands& commands) { commands_ = &commands; }

  std::size_t Count() const override { return list_.Count(); }
  std::wstring Item(std::size_t index) const override { return list_.Item(index); }
  std::vector<std::wstring> Items() const override { return list_.Items(); }
  void Append(const std::vector<std::wstring>& entries) override { list_.Append(entries); }
  void Remove(std::size_t index) override { list_.Remove(index); }
  void Clear() override { list_.Clear(); }
  void ReplaceTexts(std::span<const wchar_t* const> entries) override { list_.ReplaceTexts(entries); }
  int ItemIndex() const override { return list_.ItemIndex(); }
  std::wstring EditText() const override { return list_.EditText(); }
  void SetEditText(const std::wstring& text) override { list_.SetEditText(text); }
  void SetStatus(const std::wstring& sentence) override { list_.SetStatus(sentence); }
  std::wstring Caption() const override { return list_.Caption(); }
  void SetCaption(const std::wstring& caption) override { list_.SetCaption(caption); }

  bool OptionChecked() const override { return option_; }
  void SetOptionChecked(bool checked) override { option_ = checked; }
  void SetOptionText(const std::wstring&) override {}
  void ClickClearAll() override { commands_->ClearAll(); }
  void ClickWrite() override { commands_->Write(); }
  void BindActivationToExit() override { bound_ = true; }
  QuestionAnswer AskCloseQuestion() override { throw QuestionAsked{}; }
  void MarkShownHistory(HistoryRow) override {}
  QuestionAnswer AskSwitchQuestion() override { throw QuestionAsked{}; }
  bool AskOverwriteQuestion() override { throw QuestionAsked{}; }
  bool AskYesNo(const std::wstring&) override { throw QuestionAsked{}; }

  // The last history cleared bound the close, as on the window.
  bool CloseBound() const { return bound_; }

 private:
  ListInMemory list_;
  MainCommands* commands_ = nullptr;
  bool option_ = false;
  bool bound_ = false;
};

}  // namespace

bool RunSilentlyWithoutWindow(CommandEnvironment& env) {
  WindowlessForm form;
  MainCommands run(form, env);
  form.Wire(run);
  try {
    run.Start();
    if (!form.CloseBound() || !run.ConfirmClose()) return false;
    run.SaveOption();
    return true;
  } catch (...) {
    // Shown by the windowed run, which meets it again.
    return false;
  }
}

}  // namespace kestrove
