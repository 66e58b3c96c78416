// The main window: the entry list in the address box, the commands on buttons
// and in the menu, the option check box and the status line. Its layout is
// the table in main_window_layout.cpp.
#pragma once

#include <windows.h>

#include "commands/main_commands.h"
#include "commands/main_form_port.h"
#include "ui/layout.h"
#include "toolkit/controls.h"
#include "toolkit/file_dialog.h"
#include "toolkit/window.h"

namespace kestrove::ui {

class MainWindow final : public win::Form, public MainFormPort {
 public:
  // Creates the window and its controls, hidden. The creation handler (the
  // history the settings file names, then the reload command) runs later,
  // when the application calls DoCreate.
  explicit MainWindow(CommandEnvironment& environment);
  ~MainWindow() override;

  // The commands, bound to buttons and menu items by the layout table.
  void OnReload();
  void OnWrite();
  void OnAdd();  // also Enter: the add button is the default button
  void OnDeleteSelected();
  void OnClearAll();
  void OnUndo();
  // Delete or Shift+Delete on the highlighted entry of the open list.
  void OnDeleteFromList();
  void OnDeleteMatching();
  void OnOpenListFile();
  void OnSaveListFile();
  void OnExit();
  void OnAbout();
  void OnHelp();

  // MainFormPort: the address box, status line, caption and check box.
  std::size_t Count() const override;
  std::wstring Item(std::size_t index) const override;
  std::vector<std::wstring> Items() const override;
  void Append(const std::vector<std::wstring>& entries) override;
  void Remove(std::size_t index) override;
  void Clear() override;
  void ReplaceTexts(std::span<const wchar_t* const> entries) override;
  void BeginFilling() override;
  void EndFilling() override;
  int ItemIndex() const override;
  std::wstring EditText() const override;
  void SetEditText(const std::wstring& text) override;
  void SetStatus(const std::wstring& sentence) override;
  std::wstring Caption() const override;
  void SetCaption(const std::wstring& caption) override;
  bool OptionChecked() const override;
  void SetOptionChecked(bool checked) override;
  void SetOptionText(const std::wstring& text) override;
  void ClickClearAll() override;
  void ClickWrite() override;
  void BindActivationToExit() override;
  QuestionAnswer AskCloseQuestion() override;
  void MarkShownHistory(HistoryRow shown) override;
  QuestionAnswer AskSwitchQuestion() override;
  bool AskOverwriteQuestion() override;
  // The rules and the window's words: labels, groups, buttons and the Edit
  // menu's items.
  void SetRules(const ListRules& rules) override;
  bool AskYesNo(const std::wstring& question) override;

 protected:
  void Command(int id, int code, HWND control) override;
  void MenuOpening() override;

 private:
  // main_window_layout.cpp: the window, its controls and menu from the tables.
  void CreateLayout();
  bool RunClick(int id);
  void AppendItem(const wchar_t* entry);

  LayoutFonts fonts_;  // before the controls that use them, so they go after
  win::StatusBar status_bar_;
  win::ComboBox address_box_;
  bool filling_ = false;  // between BeginFilling and EndFilling: its drawing is off
  win::CheckBox clear_at_log_on_box_;
  win::OpenDialog open_dialog_;
  win::SaveDialog save_dialog_;

  MainCommands commands_;
};

// The one main window, set before its creation handler runs.
extern MainWindow* g_main_window;

}  // namespace kestrove::ui
