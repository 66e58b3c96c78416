// The main window's layout: every control and menu item in one table each.
#include <algorithm>
#include <vector>

#include "core/cp932.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "stores/history_kinds.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"

namespace kestrove::ui {

namespace {

using win::ControlKind;
using win::MenuItemKind;
using W = MainWindow;

constexpr int kFont = kDesignFontHeight;  // the window font, shared by every text control
constexpr int kDropDownCount = 15;         // items the dropped list shows before it scrolls
constexpr int kStatusPanelWidth = 50;
// The room "アドレス" leaves between its end and the address box; a label of
// another language that reaches nearer moves the box's left edge, not its
// right one.
constexpr int kAddressLabelGap = 8;

// Windowed controls in tab order; a container before what it holds.
constexpr ControlRow<W> kControls[] = {
    // design name kind                    id                    parent              left top width height text                        font   underline on_click
    {"StatusBar1", ControlKind::StatusBar, id::kStatusBar,       0,                 {0, 314, 601, 19},   nullptr,                   0,     false, nullptr},
    {"Panel1",     ControlKind::Panel,     id::kAddressPanel,    0,                 {0, 0, 608, 23},     nullptr,                   0,     false, nullptr},
    {"Label1",     ControlKind::Label,     id::kAddressLabel,    id::kAddressPanel, {8, 5, 49, 11},      &text::kLabelAddress,       kFont, false, nullptr},
    {"ComboBox1",  ControlKind::ComboBox,  id::kAddressBox,      id::kAddressPanel, {56, 1, 537, 20},    nullptr,                   kFont, false, nullptr},
    {"GroupBox1",  ControlKind::GroupBox,  id::kRegistryGroup,   0,                 {8, 168, 585, 89},   &text::kGroupRegistry,      kFont, false, nullptr},
    {"Label5",     ControlKind::Label,     id::kWriteLabel,      id::kRegistryGroup, {16, 21, 368, 12},  &text::kLabelWriteHelp,     kFont, false, nullptr},
    {"Label6",     ControlKind::Label,     id::kReloadLabel,     id::kRegistryGroup, {16, 61, 288, 12},  &text::kLabelReloadHelp,    kFont, false, nullptr},
    {"Button2",    ControlKind::Button,    id::kWriteButton,     id::kRegistryGroup, {464, 16, 105, 25}, &text::kButtonWrite,        kFont, false, &W::OnWrite},
    {"Button1",    ControlKind::Button,    id::kReloadButton,    id::kRegistryGroup, {464, 56, 105, 25}, &text::kButtonReload,       kFont, false, &W::OnReload},
    {"GroupBox2",  ControlKind::GroupBox,  id::kUrlGroup,        0,                 {8, 32, 585, 129},   &text::kGroupUrls,          kFont, false, nullptr},
    {"Label2",     ControlKind::Label,     id::kDeleteLabel,     id::kUrlGroup,     {16, 21, 439, 12},   &text::kLabelDeleteHelp,    kFont, false, nullptr},
    {"Label3",     ControlKind::Label,     id::kClearLabel,      id::kUrlGroup,     {16, 101, 290, 12},  &text::kLabelClearHelp,     kFont, false, nullptr},
    {"Label4",     ControlKind::Label,     id::kAddLabel,        id::kUrlGroup,     {16, 61, 425, 12},   &text::kLabelAddHelp,       kFont, false, nullptr},
    {"Button3",    ControlKind::Button,    id::kDeleteButton,    id::kUrlGroup,     {464, 16, 105, 25},  &text::kButtonDelete,       kFont, false, &W::OnDeleteSelected},
    {"Button4",    ControlKind::Button,    id::kAddButton,       id::kUrlGroup,     {464, 56, 105, 25},  &text::kButtonAdd,          kFont, false, &W::OnAdd},
    {"Button5",    ControlKind::Button,    id::kClearButton,     id::kUrlGroup,     {464, 96, 105, 25},  &text::kButtonClear,        kFont, false, &W::OnClearAll},
    {"GroupBox3",  ControlKind::GroupBox,  id::kOptionGroup,     0,                 {8, 264, 585, 41},   &text::kGroupOption,        kFont, false, nullptr},
    {"CheckBox1",  ControlKind::CheckBox,  id::kClearAtLogOnBox, id::kOptionGroup,  {16, 16, 561, 17},   &text::kCheckClearAtStart,  kFont, false, nullptr},
};

constexpr MenuRow<W> kMenu[] = {
    // design name kind                 id                    text                      on_click
    {"File1",  MenuItemKind::Popup,     0,                &text::kMenuFile,     nullptr},
    {"Open1",  MenuItemKind::Command,   id::kMenuOpen,    &text::kMenuOpen,     &W::OnOpenListFile},
    {"Save1",  MenuItemKind::Command,   id::kMenuSave,    &text::kMenuSave,     &W::OnSaveListFile},
    {"N10",    MenuItemKind::Separator, 0,                nullptr,             nullptr},
    {"N3",     MenuItemKind::Command,   id::kMenuReload,  &text::kMenuReload,   &W::OnReload},
    {"N2",     MenuItemKind::Command,   id::kMenuWrite,   &text::kMenuWrite,    &W::OnWrite},
    {"N11",    MenuItemKind::Separator, 0,                nullptr,             nullptr},
    {"Exit1",  MenuItemKind::Command,   id::kMenuExit,    &text::kMenuExit,     &W::OnExit},
    {"URL1",   MenuItemKind::Popup,     0,                &text::kMenuEdit,     nullptr},
    {nullptr,  MenuItemKind::Command,   id::kMenuUndo,    &text::kMenuUndo,     &W::OnUndo},
    {nullptr,  MenuItemKind::Separator, 0,                nullptr,             nullptr},
    {"N6",     MenuItemKind::Command,   id::kMenuAdd,     &text::kMenuAdd,      &W::OnAdd},
    {"N9",     MenuItemKind::Separator, 0,                nullptr,             nullptr},
    {"N5",     MenuItemKind::Command,   id::kMenuDelete,  &text::kMenuDelete,   &W::OnDeleteSelected},
    {"N4",     MenuItemKind::Command,   id::kMenuClear,   &text::kMenuClear,    &W::OnClearAll},
    {nullptr,  MenuItemKind::Command,   id::kMenuDeleteMatching, &text::kMenuDeleteMatching, &W::OnDeleteMatching},
    {nullptr,  MenuItemKind::Popup,     0,                &text::kMenuView,     nullptr},  // + a row per history
    {"Help1",  MenuItemKind::Popup,     0,                &text::kMenuHelp,     nullptr},
    {"N7",     MenuItemKind::Command,   id::kMenuAbout,   &text::kMenuAbout,    &W::OnAbout},
    {"N1",     MenuItemKind::Separator, 0,                nullptr,             nullptr},
    {"N8",     MenuItemKind::Command,   id::kMenuHelp,    &text::kMenuHelpPage, &W::OnHelp},
};

// The menu commands' shortcut keys, each named after a tab on its item.
constexpr win::ShortcutKey kShortcuts[] = {
    {id::kMenuOpen, FCONTROL, 'O', L"Ctrl+O"},
    {id::kMenuSave, FCONTROL, 'S', L"Ctrl+S"},
    {id::kMenuReload, 0, VK_F5, L"F5"},
    {id::kMenuUndo, FCONTROL, 'Z', L"Ctrl+Z"},
    {id::kMenuHelp, 0, VK_F1, L"F1"},
};

// The menu bar's items: the table's, with their shortcut keys' names and the
// View menu filled from the history kinds table.
std::vector<win::MenuItemSpec> MenuItems() {
  std::vector<win::MenuItemSpec> items = MenuSpecs<W>(kMenu);
  for (win::MenuItemSpec& item : items) {
    for (const win::ShortcutKey& key : kShortcuts) {
      if (item.kind == MenuItemKind::Command && item.id == key.id) item.caption += std::wstring(L"\t") + key.name;
    }
  }
  auto view = std::find_if(items.begin(), items.end(), [](const win::MenuItemSpec& item) {
                return item.kind == MenuItemKind::Popup && item.caption == Localized(text::kMenuView);
              }) + 1;
  const auto kinds = HistoryKinds();
  for (std::size_t row = 0; row < kinds.size(); ++row) {
    view = items.insert(view, {MenuItemKind::Command, Localized(*kinds[row].menu_text),
                               id::kMenuViewFirst + static_cast<int>(row)}) + 1;
  }
  return items;
}

// `box` begins at least `gap` after `label`'s right edge (both children of
// one container), its right edge where it was. Before the drop-down list is
// sized: the height set here is the field's.
void KeepGapAfter(HWND label, HWND box, int gap) {
  RECT label_at, box_at;
  GetWindowRect(label, &label_at);
  GetWindowRect(box, &box_at);
  MapWindowPoints(HWND_DESKTOP, GetParent(box), reinterpret_cast<POINT*>(&label_at), 2);
  MapWindowPoints(HWND_DESKTOP, GetParent(box), reinterpret_cast<POINT*>(&box_at), 2);
  const int left = label_at.right + gap;
  if (box_at.left >= left) return;
  SetWindowPos(box, nullptr, left, box_at.top, box_at.right - left, box_at.bottom - box_at.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void MainWindow::CreateLayout() {
  const auto scale = win::LayoutScale::ForScreen(kDesignFontHeight);
  CreateForm({FromCp932(kMainWindowClass), Localized(text::kCaption),
              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 0, 281,
              140, scale(601), scale(333), win::CreateMenuBar(MenuItems()).release(),
              LoadIconW(GetModuleHandleW(nullptr), name::kMainIcon)});
  const win::MadeControls made = CreateControls<W>(Handle(), kControls, scale, fonts_);
  SetDefaultButton(id::kAddButton);
  SetShortcuts(win::CreateShortcutTable(kShortcuts));
  win::EnableMenuCommand(GetMenu(Handle()), id::kMenuUndo, false);  // nothing to undo yet

  status_bar_ = win::StatusBar(made.Find(id::kStatusBar));
  status_bar_.SetSinglePanel(scale(kStatusPanelWidth));
  status_bar_.SetPanelText(Localized(text::kStatusPanelText));
  status_bar_.SetSimple(true);
  status_bar_.SetSimpleText(Localized(text::kStatusPleaseLoad));

  address_box_ = win::ComboBox(made.Find(id::kAddressBox));
  // The Japanese layout stays exactly as designed.
  if (CurrentLanguage() != Language::Japanese) {
    KeepGapAfter(made.Find(id::kAddressLabel), address_box_.Handle(), scale(kAddressLabelGap));
  }
  address_box_.SetDropDownCount(kDropDownCount);
  address_box_.EnableAutoComplete();
  address_box_.EnableDeleteKey();

  clear_at_log_on_box_ = win::CheckBox(made.Find(id::kClearAtLogOnBox));

  open_dialog_.Title = Localized(text::kOpenDialogTitle);
  open_dialog_.Filter = save_dialog_.Filter = Localized(text::kListFileFilter);
  open_dialog_.DefaultExt = save_dialog_.DefaultExt = Localized(text::kListFileDefaultExt);
}

// A true result from the control table ends the search before the menu table is tried. The ui::
// prefix is needed: inside the class the plain name finds this member, which hides the namespace's
// function of the same name.
bool MainWindow::RunClick(int id) { return ui::RunClick(*this, kControls, id) || ui::RunClick(*this, kMenu, id); }

}  // namespace kestrove::ui
