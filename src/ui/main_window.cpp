#include "ui/main_window.h"

#include <shellapi.h>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/path.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "ui/control_ids.h"
#include "ui/about_window.h"
#include "win/application.h"
#include "win/menu.h"
#include "win/module_path.h"
#include "win/wait_cursor.h"

namespace kestrove::ui {

MainWindow* Form1 = nullptr;

namespace {

using win::Application;
using win::Bounds;

constexpr int kDesignFontHeight = -12;
constexpr int kDropDownCount = 15;

// Clicks of buttons and menu items, and the handler each one runs.
struct ClickBinding {
  int id;
  void (MainWindow::*handler)();
};

constexpr ClickBinding kClickBindings[] = {
    {id::kReloadButton, &MainWindow::Button1Click},
    {id::kWriteButton, &MainWindow::Button2Click},
    {id::kDeleteButton, &MainWindow::Button3Click},
    {id::kAddButton, &MainWindow::Button4Click},
    {id::kClearButton, &MainWindow::Button5Click},
    // File menu.
    {id::kMenuOpen, &MainWindow::Open1Click},
    {id::kMenuSave, &MainWindow::Save1Click},
    {id::kMenuReload, &MainWindow::Button1Click},
    {id::kMenuWrite, &MainWindow::Button2Click},
    {id::kMenuExit, &MainWindow::Exit1Click},
    // Edit menu.
    {id::kMenuAdd, &MainWindow::Button4Click},
    {id::kMenuDelete, &MainWindow::Button3Click},
    {id::kMenuClear, &MainWindow::Button5Click},
    // Help menu.
    {id::kMenuAbout, &MainWindow::N7Click},
    {id::kMenuHelp, &MainWindow::N8Click},
};

win::Menu CreateMainMenu1() {
  const wchar_t* const separator = L"-";
  return win::CreateMenuBar({
      {FromCp932(text::kMenuFile),
       {{FromCp932(text::kMenuOpen), id::kMenuOpen},
        {FromCp932(text::kMenuSave), id::kMenuSave},
        {separator, 0},
        {FromCp932(text::kMenuReload), id::kMenuReload},
        {FromCp932(text::kMenuWrite), id::kMenuWrite},
        {separator, 0},
        {FromCp932(text::kMenuExit), id::kMenuExit}}},
      {FromCp932(text::kMenuEdit),
       {{FromCp932(text::kMenuAdd), id::kMenuAdd},
        {separator, 0},
        {FromCp932(text::kMenuDelete), id::kMenuDelete},
        {FromCp932(text::kMenuClear), id::kMenuClear}}},
      {FromCp932(text::kMenuHelp),
       {{FromCp932(text::kMenuAbout), id::kMenuAbout}, {separator, 0}, {FromCp932(text::kMenuHelpPage), id::kMenuHelp}}},
  });
}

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

}  // namespace

MainWindow::MainWindow(CommandEnvironment& environment) : commands_(*this, environment) {
  const auto scale = win::LayoutScale::ForScreen(kDesignFontHeight);
  font_ = win::CreateUiFont({FromCp932(text::kFontFace), SHIFTJIS_CHARSET, scale.FontHeight(kDesignFontHeight)});

  win::Menu menu = CreateMainMenu1();
  CreateForm({FromCp932(kMainWindowClass), FromCp932(text::kCaption),
              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 0, 281,
              140, scale(601), scale(333), menu.Release(), LoadIconW(GetModuleHandleW(nullptr), L"MAINICON")});
  CreateControls(scale);
  SetDefaultButton(id::kAddButton);

  OpenDialog1.Title = FromCp932(text::kOpenDialogTitle);
  OpenDialog1.Filter = FromCp932(text::kListFileFilter);
  OpenDialog1.DefaultExt = FromCp932(text::kListFileDefaultExt);
  SaveDialog1.Filter = FromCp932(text::kListFileFilter);
  SaveDialog1.DefaultExt = FromCp932(text::kListFileDefaultExt);

  OnCreate = [this] { Button1Click(); };
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& can_close) { FormCloseQuery(can_close); };
  OnClose = [this](win::CloseAction& action) { FormClose(action); };
}

// The controls go before the font they use.
MainWindow::~MainWindow() { DestroyHandle(); }

void MainWindow::CreateControls(const win::LayoutScale& s) {
  HWND form = Handle();
  HFONT font = font_.Get();
  auto at = [&s](int left, int top, int width, int height) {
    return Bounds{s(left), s(top), s(width), s(height)};
  };

  // Windowed controls are created in tab order: dialog navigation follows it.
  StatusBar1.Create(form, id::kStatusBar, at(0, 314, 601, 19));
  StatusBar1.SetSinglePanel(s(50));
  StatusBar1.SetPanelText(FromCp932(text::kStatusPanelText));
  StatusBar1.SetSimple(true);
  StatusBar1.SetSimpleText(FromCp932(text::kStatusPleaseLoad));

  Panel1.Create(form, id::kAddressPanel, at(0, 0, 608, 23));
  Label1.Create(Panel1.Handle(), id::kAddressLabel, at(8, 5, 49, 11), FromCp932(text::kLabelAddress), font);
  ComboBox1.Create(Panel1.Handle(), id::kAddressBox, at(56, 1, 537, 20));
  ComboBox1.SetFont(font);
  ComboBox1.SetDropDownCount(kDropDownCount);
  ComboBox1.EnableAutoComplete();

  GroupBox1.Create(form, id::kRegistryGroup, at(8, 168, 585, 89), FromCp932(text::kGroupRegistry));
  GroupBox1.SetFont(font);
  Label5.Create(GroupBox1.Handle(), id::kWriteLabel, at(16, 21, 368, 12), FromCp932(text::kLabelWriteHelp), font);
  Label6.Create(GroupBox1.Handle(), id::kReloadLabel, at(16, 61, 288, 12), FromCp932(text::kLabelReloadHelp), font);
  Button2.Create(GroupBox1.Handle(), id::kWriteButton, at(464, 16, 105, 25), FromCp932(text::kButtonWrite));
  Button2.SetFont(font);
  Button1.Create(GroupBox1.Handle(), id::kReloadButton, at(464, 56, 105, 25), FromCp932(text::kButtonReload));
  Button1.SetFont(font);

  GroupBox2.Create(form, id::kUrlGroup, at(8, 32, 585, 129), FromCp932(text::kGroupUrls));
  GroupBox2.SetFont(font);
  Label2.Create(GroupBox2.Handle(), id::kDeleteLabel, at(16, 21, 439, 12), FromCp932(text::kLabelDeleteHelp), font);
  Label3.Create(GroupBox2.Handle(), id::kClearLabel, at(16, 101, 290, 12), FromCp932(text::kLabelClearHelp), font);
  Label4.Create(GroupBox2.Handle(), id::kAddLabel, at(16, 61, 425, 12), FromCp932(text::kLabelAddHelp), font);
  Button3.Create(GroupBox2.Handle(), id::kDeleteButton, at(464, 16, 105, 25), FromCp932(text::kButtonDelete));
  Button3.SetFont(font);
  Button4.Create(GroupBox2.Handle(), id::kAddButton, at(464, 56, 105, 25), FromCp932(text::kButtonAdd));
  Button4.SetFont(font);
  Button5.Create(GroupBox2.Handle(), id::kClearButton, at(464, 96, 105, 25), FromCp932(text::kButtonClear));
  Button5.SetFont(font);

  GroupBox3.Create(form, id::kOptionGroup, at(8, 264, 585, 41), FromCp932(text::kGroupOption));
  GroupBox3.SetFont(font);
  CheckBox1.Create(GroupBox3.Handle(), id::kClearAtLogOnBox, at(16, 16, 561, 17), FromCp932(text::kCheckClearAtStart));
  CheckBox1.SetFont(font);
}

void MainWindow::Command(int id, int code, HWND) {
  if (code != BN_CLICKED) return;  // also the code of menu items
  for (const ClickBinding& binding : kClickBindings) {
    if (binding.id == id) {
      (this->*binding.handler)();
      return;
    }
  }
}

// ---- handlers --------------------------------------------------------------

// The commands that read or write the history or a list file show the wait
// pointer while they work (after a file dialog has closed, not while it is
// open).
void MainWindow::Button1Click() {
  win::WaitCursor wait;
  commands_.Reload();
}
void MainWindow::Button2Click() { Write(); }
void MainWindow::Button4Click() { AddUrl(*this); }
void MainWindow::Button3Click() { commands_.DeleteSelected(); }
void MainWindow::Button5Click() { commands_.ClearAll(); }
void MainWindow::Write() {
  win::WaitCursor wait;
  commands_.Write();
}

void MainWindow::N7Click() {
  SetEnabled(false);
  Form2->Show();
}

void MainWindow::Exit1Click() { Close(); }

void MainWindow::FormCloseQuery(bool& can_close) { can_close = commands_.ConfirmClose(); }

void MainWindow::FormClose(win::CloseAction&) { commands_.SaveOption(); }

void MainWindow::FormShow() { SetEnabled(true); }

void MainWindow::Open1Click() {
  if (!OpenDialog1.Execute(Handle())) return;
  win::WaitCursor wait;
  commands_.OpenListFile(OpenDialog1.FileName);
}

void MainWindow::Save1Click() {
  if (!SaveDialog1.Execute(Handle())) return;
  win::WaitCursor wait;
  commands_.SaveListFile(SaveDialog1.FileName);
}

void MainWindow::N8Click() {
  // The page is looked for beside the executable, where it is installed, and
  // opened by its full path with that folder as the working directory.
  const std::wstring folder = ExtractFilePath(App().ExeName());
  const std::wstring page = folder + name::kHelpFile;
  if (!win::FileExists(page)) {
    App().MessageBox(FromCp932(text::kHelpMissing), FromCp932(text::kHelpMissingCaption), MB_OK);
    return;
  }
  // The shell may hand the page to extensions that need COM. Like the open's
  // own result, a failure to initialise it is not reported.
  App().EnsureCom();
  ShellExecuteW(Handle(), L"open", page.c_str(), L"", folder.c_str(), SW_SHOWDEFAULT);  // result not examined
}

// ---- MainFormPort ------------------------------------------------------------

std::size_t MainWindow::Count() const { return static_cast<std::size_t>(ComboBox1.Count()); }

std::wstring MainWindow::Item(std::size_t index) const { return ComboBox1.Item(static_cast<int>(index)); }

std::vector<std::wstring> MainWindow::Items() const {
  const int count = ComboBox1.Count();
  std::vector<std::wstring> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items.push_back(ComboBox1.Item(i));
  return items;
}

void MainWindow::AppendItems(const std::vector<std::wstring>& entries) {
  for (const std::wstring& entry : entries) {
    const LRESULT result = ComboBox1.AddItem(entry);
    if (result == CB_ERR || result == CB_ERRSPACE) throw OutOfResourcesError(FromCp932(text::kErrorCannotInsertLine));
  }
}

void MainWindow::Append(const std::vector<std::wstring>& entries) {
  RedrawOff batch(ComboBox1);
  AppendItems(entries);
}

void MainWindow::Remove(std::size_t index) { ComboBox1.DeleteItem(static_cast<int>(index)); }

void MainWindow::Clear() { ComboBox1.Clear(); }

void MainWindow::Replace(const std::vector<std::wstring>& entries) {
  RedrawOff batch(ComboBox1);
  ComboBox1.Clear();
  AppendItems(entries);
}

int MainWindow::ItemIndex() const { return ComboBox1.ItemIndex(); }

std::wstring MainWindow::EditText() const { return ComboBox1.Text(); }

void MainWindow::SetEditText(const std::wstring& text) { ComboBox1.SetText(text); }

void MainWindow::SetStatus(const std::wstring& sentence) { StatusBar1.SetSimpleText(sentence); }

std::wstring MainWindow::Caption() const { return Form::Caption(); }

void MainWindow::SetCaption(const std::wstring& caption) { Form::SetCaption(caption); }

bool MainWindow::OptionChecked() const { return CheckBox1.Checked(); }

void MainWindow::SetOptionChecked(bool checked) { CheckBox1.SetChecked(checked); }

void MainWindow::ClickClearAll() { Button5Click(); }

void MainWindow::ClickWrite() { Button2Click(); }

// The binding is used once: it is dropped before the close runs, so a close
// that fails (its error shown) or is refused leaves the window open for the
// user instead of closing again at every activation, and an activation
// during the close cannot start it a second time.
void MainWindow::BindActivationToExit() {
  OnActivate = [this] {
    OnActivate = nullptr;
    Exit1Click();
  };
}

CloseAnswer MainWindow::AskCloseQuestion() {
  switch (App().MessageBox(FromCp932(text::kCloseQuestion), FromCp932(text::kCloseQuestionCaption),
                                   MB_YESNOCANCEL)) {
    case IDYES:
      return CloseAnswer::Yes;
    case IDNO:
      return CloseAnswer::No;
    case IDCANCEL:
      return CloseAnswer::Cancel;
    default:
      return CloseAnswer::Other;
  }
}

}  // namespace kestrove::ui
