/*
 * Builds the main window control by control and connects it to commands_, which carries out the
 * work on the history and the list files. A click on a button or menu item arrives in Command, is
 * looked up by id in kClickBindings and runs a handler, which in most cases passes the work to
 * commands_. In the other direction, the port methods at the end let the commands read and change
 * the address box, status line, caption and check box without knowing the controls. The font, the
 * form and its controls have to be made in that order, and the form's events are set after them.
 */
#include "ui/unit1.h"

#include <shellapi.h>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/path.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "ui/control_ids.h"
#include "ui/unit2.h"
#include "win/application.h"
#include "win/menu.h"
#include "win/module_path.h"
#include "win/wait_cursor.h"

namespace kestrove::ui {

// The constructor does not set this pointer, so code that runs during construction has to reach
// the form through this.
TForm1* Form1 = nullptr;

namespace {

using win::Application;
using win::Bounds;

// A negative height asks Windows for the height of the characters themselves, without the internal
// leading. The constructor uses it both for the layout scale and for the font, so the two must
// change together.
constexpr int kDesignFontHeight = -12;
constexpr int kDropDownCount = 15;

// Clicks of buttons and menu items, and the handler each one runs.
struct ClickBinding {
  int id;
  // Handlers take no argument and cannot tell what was clicked, which lets a button and a menu
  // item share one.
  void (TForm1::*handler)();
};

// Ids must be unique here, as Command stops at the first match. For example, kButton1 and kN3 are
// separate rows that both lead to Button1Click. A new button or menu item does nothing until it
// has a row.
constexpr ClickBinding kClickBindings[] = {
    {id::kButton1, &TForm1::Button1Click},
    {id::kButton2, &TForm1::Button2Click},
    {id::kButton3, &TForm1::Button3Click},
    {id::kButton4, &TForm1::Button4Click},
    {id::kButton5, &TForm1::Button5Click},
    // File menu.
    {id::kOpen1, &TForm1::Open1Click},
    {id::kSave1, &TForm1::Save1Click},
    {id::kN3, &TForm1::Button1Click},
    {id::kN2, &TForm1::Button2Click},
    {id::kExit1, &TForm1::Exit1Click},
    // Edit menu.
    {id::kN6, &TForm1::Button4Click},
    {id::kN5, &TForm1::Button3Click},
    {id::kN4, &TForm1::Button5Click},
    // Help menu.
    {id::kN7, &TForm1::N7Click},
    {id::kN8, &TForm1::N8Click},
};

// The ids given here are the ones Command receives, so each item needs its row in kClickBindings.
// Separators have the text "-" and the id 0.
win::Menu CreateMainMenu1() {
  const wchar_t* const separator = L"-";
  return win::CreateMenuBar({
      {FromCp932(text::kMenuFile),
       {{FromCp932(text::kMenuOpen), id::kOpen1},
        {FromCp932(text::kMenuSave), id::kSave1},
        {separator, 0},
        {FromCp932(text::kMenuReload), id::kN3},
        {FromCp932(text::kMenuWrite), id::kN2},
        {separator, 0},
        {FromCp932(text::kMenuExit), id::kExit1}}},
      {FromCp932(text::kMenuEdit),
       {{FromCp932(text::kMenuAdd), id::kN6},
        {separator, 0},
        {FromCp932(text::kMenuDelete), id::kN5},
        {FromCp932(text::kMenuClear), id::kN4}}},
      {FromCp932(text::kMenuHelp),
       {{FromCp932(text::kMenuAbout), id::kN7}, {separator, 0}, {FromCp932(text::kMenuHelpPage), id::kN8}}},
  });
}

// Switches the address box's drawing off for a batch of changes.
class RedrawOff {
 public:
  explicit RedrawOff(win::TComboBox& box) : box_(box) { box_.SetRedraw(false); }
  // Also runs when adding an item throws, so the box is never left with its drawing off. Turning
  // the drawing on does not repaint what changed meanwhile; the invalidation does, with the
  // background erased.
  ~RedrawOff() {
    box_.SetRedraw(true);
    InvalidateRect(box_.Handle(), nullptr, TRUE);
  }
  // A copy would turn the drawing on again at its own end, in the middle of the batch.
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  win::TComboBox& box_;
};

}  // namespace

// commands_ receives this form before any control exists, so the port methods may be used only
// once CreateControls is done.
TForm1::TForm1(CommandEnvironment& environment) : commands_(*this, environment) {
  const auto scale = win::LayoutScale::ForScreen(kDesignFontHeight);
  // font_ keeps the font alive for the controls, which get only its handle. The character set
  // matches the Japanese code page of the texts.
  font_ = win::CreateUiFont({FromCp932(text::kFontFace), SHIFTJIS_CHARSET, scale.FontHeight(kDesignFontHeight)});

  win::Menu menu = CreateMainMenu1();
  // Release() hands the menu to the form, because a window destroys its menu together with itself;
  // the local object must not do so at the end of the constructor.
  CreateForm({FromCp932(kMainFormClass), FromCp932(text::kCaption),
              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 0, 281,
              140, scale(601), scale(333), menu.Release(), LoadIconW(GetModuleHandleW(nullptr), L"MAINICON")});
  CreateControls(scale);
  // Enter in the form now counts as a click on this button and so adds the URL.
  SetDefaultButton(id::kButton4);

  OpenDialog1.Title = FromCp932(text::kOpenDialogTitle);
  OpenDialog1.Filter = FromCp932(text::kListFileFilter);
  OpenDialog1.DefaultExt = FromCp932(text::kListFileDefaultExt);
  SaveDialog1.Filter = FromCp932(text::kListFileFilter);
  SaveDialog1.DefaultExt = FromCp932(text::kListFileDefaultExt);

  // The list is filled as soon as the form's creation event runs, through the same handler as the
  // reload button.
  OnCreate = [this] { Button1Click(); };
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& can_close) { FormCloseQuery(can_close); };
  OnClose = [this](win::CloseAction& action) { FormClose(action); };
}

// The controls go before the font they use.
TForm1::~TForm1() { DestroyHandle(); }

// Coordinates are relative to the parent: Button2 at top 16 in GroupBox1, itself at 168, stands at
// 184 in the form. A container therefore has to be made before its contents, which need its
// handle. Labels take the font when created, while the other text controls get it by SetFont.
void TForm1::CreateControls(const win::LayoutScale& s) {
  HWND form = Handle();
  HFONT font = font_.Get();
  // Scales design units, so the numbers below can be compared directly: GroupBox2 ends at 32 + 129
  // = 161 and GroupBox1 begins at 168, a gap of 7.
  auto at = [&s](int left, int top, int width, int height) {
    return Bounds{s(left), s(top), s(width), s(height)};
  };

  // Windowed controls are created in tab order: dialog navigation follows it.
  StatusBar1.Create(form, id::kStatusBar1, at(0, 314, 601, 19));
  StatusBar1.SetSinglePanel(s(50));
  StatusBar1.SetPanelText(FromCp932(text::kStatusPanelText));
  // From here the bar shows the simple text instead of the panel; SetStatus relies on this mode.
  StatusBar1.SetSimple(true);
  StatusBar1.SetSimpleText(FromCp932(text::kStatusPleaseLoad));

  Panel1.Create(form, id::kPanel1, at(0, 0, 608, 23));
  Label1.Create(Panel1.Handle(), id::kLabel1, at(8, 5, 49, 11), FromCp932(text::kLabelAddress), font);
  ComboBox1.Create(Panel1.Handle(), id::kComboBox1, at(56, 1, 537, 20));
  ComboBox1.SetFont(font);
  ComboBox1.SetDropDownCount(kDropDownCount);
  ComboBox1.EnableAutoComplete();

  GroupBox1.Create(form, id::kGroupBox1, at(8, 168, 585, 89), FromCp932(text::kGroupRegistry));
  GroupBox1.SetFont(font);
  Label5.Create(GroupBox1.Handle(), id::kLabel5, at(16, 21, 368, 12), FromCp932(text::kLabelWriteHelp), font);
  Label6.Create(GroupBox1.Handle(), id::kLabel6, at(16, 61, 288, 12), FromCp932(text::kLabelReloadHelp), font);
  Button2.Create(GroupBox1.Handle(), id::kButton2, at(464, 16, 105, 25), FromCp932(text::kButtonWrite));
  Button2.SetFont(font);
  Button1.Create(GroupBox1.Handle(), id::kButton1, at(464, 56, 105, 25), FromCp932(text::kButtonReload));
  Button1.SetFont(font);

  // This group stands above GroupBox1 (32 against 168) but is made after it, so its buttons come
  // later in the tab order. Moving the block would change the keyboard order, not the picture.
  GroupBox2.Create(form, id::kGroupBox2, at(8, 32, 585, 129), FromCp932(text::kGroupUrls));
  GroupBox2.SetFont(font);
  Label2.Create(GroupBox2.Handle(), id::kLabel2, at(16, 21, 439, 12), FromCp932(text::kLabelDeleteHelp), font);
  Label3.Create(GroupBox2.Handle(), id::kLabel3, at(16, 101, 290, 12), FromCp932(text::kLabelClearHelp), font);
  Label4.Create(GroupBox2.Handle(), id::kLabel4, at(16, 61, 425, 12), FromCp932(text::kLabelAddHelp), font);
  Button3.Create(GroupBox2.Handle(), id::kButton3, at(464, 16, 105, 25), FromCp932(text::kButtonDelete));
  Button3.SetFont(font);
  Button4.Create(GroupBox2.Handle(), id::kButton4, at(464, 56, 105, 25), FromCp932(text::kButtonAdd));
  Button4.SetFont(font);
  Button5.Create(GroupBox2.Handle(), id::kButton5, at(464, 96, 105, 25), FromCp932(text::kButtonClear));
  Button5.SetFont(font);

  GroupBox3.Create(form, id::kGroupBox3, at(8, 264, 585, 41), FromCp932(text::kGroupOption));
  GroupBox3.SetFont(font);
  // No row in kClickBindings names the check box, so a click runs no handler; its state is read
  // through OptionChecked.
  CheckBox1.Create(GroupBox3.Handle(), id::kCheckBox1, at(16, 16, 561, 17), FromCp932(text::kCheckClearAtStart));
  CheckBox1.SetFont(font);
}

void TForm1::Command(int id, int code, HWND) {
  if (code != BN_CLICKED) return;  // also the code of menu items
  // An id without a row, such as that of the check box, falls through and is ignored.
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
void TForm1::Button1Click() {
  win::WaitCursor wait;
  commands_.Reload();
}
// The wait pointer is set in WriteReg, so the button, the menu item and ClickWrite all get it.
void TForm1::Button2Click() { WriteReg(); }
// Works on the form through its port instead of going through commands_.
void TForm1::Button4Click() { AddUrl(*this); }
void TForm1::Button3Click() { commands_.DeleteSelected(); }
void TForm1::Button5Click() { commands_.ClearAll(); }
void TForm1::WriteReg() {
  win::WaitCursor wait;
  commands_.WriteReg();
}

// The form is disabled first so that it takes no clicks or keys while the about window is open.
// Form2 starts as null and must have been set by then.
void TForm1::N7Click() {
  SetEnabled(false);
  Form2->Show();
}

// Only asks for the close: FormCloseQuery can still refuse it.
void TForm1::Exit1Click() { Close(); }

void TForm1::FormCloseQuery(bool& can_close) { can_close = commands_.ConfirmClose(); }

// The close action is left as it was passed in.
void TForm1::FormClose(win::CloseAction&) { commands_.SaveOption(); }

void TForm1::FormShow() { SetEnabled(true); }

void TForm1::Open1Click() {
  // A cancelled dialog leaves the list as it is.
  if (!OpenDialog1.Execute(Handle())) return;
  win::WaitCursor wait;
  commands_.OpenListFile(OpenDialog1.FileName);
}

void TForm1::Save1Click() {
  if (!SaveDialog1.Execute(Handle())) return;
  win::WaitCursor wait;
  commands_.SaveListFile(SaveDialog1.FileName);
}

void TForm1::N8Click() {
  // The page is looked for beside the executable, where it is installed, and
  // opened by its full path with that folder as the working directory.
  const std::wstring folder = ExtractFilePath(Application().ExeName());
  // The two parts are joined without a separator, so the folder has to end with its backslash, as
  // in "C:\Tools\".
  const std::wstring page = folder + name::kHelpFile;
  // Tested beforehand because a failed open below would go unnoticed by the user.
  if (!win::FileExists(page)) {
    Application().MessageBox(FromCp932(text::kHelpMissing), FromCp932(text::kHelpMissingCaption), MB_OK);
    return;
  }
  // The shell may hand the page to extensions that need COM. Like the open's
  // own result, a failure to initialise it is not reported.
  Application().EnsureCom();
  ShellExecuteW(Handle(), L"open", page.c_str(), L"", folder.c_str(), SW_SHOWDEFAULT);  // result not examined
}

// ---- MainFormPort ------------------------------------------------------------

std::size_t TForm1::Count() const { return static_cast<std::size_t>(ComboBox1.Count()); }

std::wstring TForm1::Item(std::size_t index) const { return ComboBox1.Item(static_cast<int>(index)); }

// Returns copies in list order, so the caller may change the box while going through them.
std::vector<std::wstring> TForm1::Items() const {
  const int count = ComboBox1.Count();
  std::vector<std::wstring> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items.push_back(ComboBox1.Item(i));
  return items;
}

// Stops at the first entry the box refuses and throws, so that a shortened list is not taken for a
// full one. Entries added before that stay: if the third of five fails, the first two remain in
// the box.
void TForm1::AppendItems(const std::vector<std::wstring>& entries) {
  for (const std::wstring& entry : entries) {
    const LRESULT result = ComboBox1.AddItem(entry);
    if (result == CB_ERR || result == CB_ERRSPACE) throw EOutOfResources(FromCp932(text::kErrorCannotInsertLine));
  }
}

void TForm1::Append(const std::vector<std::wstring>& entries) {
  RedrawOff batch(ComboBox1);
  AppendItems(entries);
}

// The items after the removed one move down by one, so several removals by index should start from
// the highest.
void TForm1::Remove(std::size_t index) { ComboBox1.DeleteItem(static_cast<int>(index)); }

void TForm1::Clear() { ComboBox1.Clear(); }

// The old items are gone before the first new one is added; a failure part way does not bring them
// back.
void TForm1::Replace(const std::vector<std::wstring>& entries) {
  RedrawOff batch(ComboBox1);
  ComboBox1.Clear();
  AppendItems(entries);
}

int TForm1::ItemIndex() const { return ComboBox1.ItemIndex(); }

std::wstring TForm1::EditText() const { return ComboBox1.Text(); }

void TForm1::SetEditText(const std::wstring& text) { ComboBox1.SetText(text); }

void TForm1::SetStatus(const std::wstring& sentence) { StatusBar1.SetSimpleText(sentence); }

// The base class is named because a plain Caption() would call this method again without end.
// SetCaption does the same.
std::wstring TForm1::Caption() const { return TForm::Caption(); }

void TForm1::SetCaption(const std::wstring& caption) { TForm::SetCaption(caption); }

bool TForm1::OptionChecked() const { return CheckBox1.Checked(); }

void TForm1::SetOptionChecked(bool checked) { CheckBox1.SetChecked(checked); }

// Runs the handler directly, so the work is done when this returns and does not depend on the
// button being enabled.
void TForm1::ClickClearAll() { Button5Click(); }

void TForm1::ClickWrite() { Button2Click(); }

// The binding is used once: it is dropped before the close runs, so a close
// that fails (its error shown) or is refused leaves the window open for the
// user instead of closing again at every activation, and an activation
// during the close cannot start it a second time.
void TForm1::BindActivationToExit() {
  OnActivate = [this] {
    OnActivate = nullptr;
    Exit1Click();
  };
}

CloseAnswer TForm1::AskCloseQuestion() {
  switch (Application().MessageBox(FromCp932(text::kCloseQuestion), FromCp932(text::kCloseQuestionCaption),
                                   MB_YESNOCANCEL)) {
    case IDYES:
      return CloseAnswer::Yes;
    case IDNO:
      return CloseAnswer::No;
    case IDCANCEL:
      return CloseAnswer::Cancel;
    // MessageBoxW returns 0 when no box could be shown. Other keeps that apart from Cancel, which
    // Esc and the close box also give.
    default:
      return CloseAnswer::Other;
  }
}

}  // namespace kestrove::ui
