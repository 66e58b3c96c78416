// The main window: the URL list in the address box, the commands on buttons
// and in the menu, the option check box and the status line.
#pragma once

#include <windows.h>

#include "commands/main_commands.h"
#include "commands/main_form_port.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/file_dialog.h"
#include "win/font.h"
#include "win/window.h"

namespace kestrove::ui {

class MainWindow final : public win::Form, public MainFormPort {
 public:
  // Creates the window and its controls, hidden. The creation handler
  // (Button1Click) runs later, when the application calls DoCreate.
  explicit MainWindow(CommandEnvironment& environment);
  ~MainWindow() override;

  // Event handlers, bound in the constructor's layout.
  void Button1Click();  // reload (also the creation handler and menu N3)
  void Button2Click();  // write (also N2)
  void Button4Click();  // add (also N6 and the default button for Enter)
  void Button3Click();  // delete selected (also N5)
  void Button5Click();  // clear all (also N4)
  void N7Click();       // the about window
  void Exit1Click();
  void FormCloseQuery(bool& can_close);
  void N8Click();  // the help page
  void FormShow();
  void Open1Click();  // open a list file
  void Save1Click();  // save the list into a list file
  void FormClose(win::CloseAction& action);

  // The write command, bound to no event of its own.
  void Write();

  // MainFormPort: the address box, status line, caption and check box.
  std::size_t Count() const override;
  std::wstring Item(std::size_t index) const override;
  std::vector<std::wstring> Items() const override;
  void Append(const std::vector<std::wstring>& entries) override;
  void Remove(std::size_t index) override;
  void Clear() override;
  void Replace(const std::vector<std::wstring>& entries) override;
  int ItemIndex() const override;
  std::wstring EditText() const override;
  void SetEditText(const std::wstring& text) override;
  void SetStatus(const std::wstring& sentence) override;
  std::wstring Caption() const override;
  void SetCaption(const std::wstring& caption) override;
  bool OptionChecked() const override;
  void SetOptionChecked(bool checked) override;
  void ClickClearAll() override;
  void ClickWrite() override;
  void BindActivationToExit() override;
  CloseAnswer AskCloseQuestion() override;

 protected:
  void Command(int id, int code, HWND control) override;

 private:
  void CreateControls(const win::LayoutScale& scale);
  void AppendItems(const std::vector<std::wstring>& entries);

  win::Font font_;  // the window font, shared by every control but the status bar

  win::StatusBar StatusBar1;
  win::Panel Panel1;
  win::Label Label1;
  win::ComboBox ComboBox1;
  win::GroupBox GroupBox1;
  win::Label Label5;
  win::Label Label6;
  win::Button Button2;
  win::Button Button1;
  win::GroupBox GroupBox2;
  win::Label Label2;
  win::Label Label3;
  win::Label Label4;
  win::Button Button3;
  win::Button Button4;
  win::Button Button5;
  win::GroupBox GroupBox3;
  win::CheckBox CheckBox1;
  win::OpenDialog OpenDialog1;
  win::SaveDialog SaveDialog1;

  MainCommands commands_;
};

// The one main window, set before its creation handler runs.
extern MainWindow* Form1;

}  // namespace kestrove::ui
