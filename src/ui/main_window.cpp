#include "ui/main_window.h"

#include <shellapi.h>

#include "core/cp932.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "list/entry_list.h"
#include "ui/about_window.h"
#include "ui/control_ids.h"
#include "toolkit/application.h"
#include "toolkit/combo_delete_key.h"
#include "toolkit/menu.h"
#include "toolkit/wait_cursor.h"

namespace kestrove::ui {

MainWindow* g_main_window = nullptr;

MainWindow::MainWindow(CommandEnvironment& environment)
    : fonts_(win::LayoutScale::ForScreen(kDesignFontHeight)), commands_(*this, environment) {
  CreateLayout();
  OnCreate = [this] {
    win::WaitCursor wait;
    commands_.Start();
  };
  OnShow = [this] { SetEnabled(true); };
  OnCloseQuery = [this](bool& can_close) { can_close = commands_.ConfirmClose(); };
  OnClose = [this](win::CloseAction&) {
    for (const std::wstring& notice : commands_.SaveOption()) {
      win::App().MessageBox(notice, Localized(text::kApplicationTitle), MB_OK);
    }
  };
}

// The controls go before the fonts they use.
MainWindow::~MainWindow() { DestroyHandle(); }

void MainWindow::Command(int id, int code, HWND control) {
  if (id == id::kAddressBox && code == win::kComboDeleteHighlighted) {
    OnDeleteFromList();
    return;
  }
  // A click: BN_CLICKED, also the code of menu items; or a shortcut key's
  // command, code 1 from no control.
  constexpr int kShortcutKey = 1;
  if (code != BN_CLICKED && !(code == kShortcutKey && !control)) return;
  // The View menu's items: the switch may ask its question first, so no
  // wait pointer, as for the close.
  if (id >= id::kMenuViewFirst && static_cast<std::size_t>(id - id::kMenuViewFirst) < HistoryKinds().size()) {
    commands_.SwitchHistory(static_cast<HistoryRow>(id - id::kMenuViewFirst));
    return;
  }
  RunClick(id);
}

// The commands that read or write the history or a list file show the wait
// pointer while they work (after a file dialog has closed, not while it is
// open).
void MainWindow::OnReload() {
  win::WaitCursor wait;
  commands_.Reload();
}

void MainWindow::OnWrite() {
  win::WaitCursor wait;
  commands_.Write();
}

// Every command that may change the list records it for the undo command
// first.
void MainWindow::OnAdd() {
  commands_.RecordUndo();
  AddEntry(*this);
}

void MainWindow::OnDeleteSelected() {
  commands_.RecordUndo();
  commands_.DeleteSelected();
}

void MainWindow::OnClearAll() {
  commands_.RecordUndo();
  commands_.ClearAll();
}

void MainWindow::OnUndo() { commands_.Undo(); }

// The highlighted entry is the box's selected one while the list is open: the
// Delete command removes it, and the list stays open on the entry that
// followed it (the new last one when it was last).
void MainWindow::OnDeleteFromList() {
  const int index = address_box_.ItemIndex();
  if (index < 0) return;
  OnDeleteSelected();
  const int count = address_box_.Count();
  if (count == 0) {
    address_box_.ShowDropDown(false);
  } else {
    address_box_.Highlight(index < count ? index : count - 1);
  }
}

// Also before a shortcut key's command: a greyed item's key does nothing.
void MainWindow::MenuOpening() { win::EnableMenuCommand(GetMenu(Handle()), id::kMenuUndo, commands_.CanUndo()); }

void MainWindow::OnDeleteMatching() {
  commands_.RecordUndo();
  commands_.DeleteMatching();
}

void MainWindow::OnOpenListFile() {
  if (!open_dialog_.Execute(Handle())) return;
  win::WaitCursor wait;
  commands_.RecordUndo();
  commands_.OpenListFile(open_dialog_.FileName);
}

void MainWindow::OnSaveListFile() {
  if (!save_dialog_.Execute(Handle())) return;
  win::WaitCursor wait;
  commands_.SaveListFile(save_dialog_.FileName);
}

void MainWindow::OnExit() { Close(); }

// The about window gives the input back when it closes.
void MainWindow::OnAbout() {
  SetEnabled(false);
  g_about_window->Show();
}

void MainWindow::OnHelp() {
  // The page is looked for beside the executable, where it is installed, and
  // opened by its full path with that folder as the working directory.
  const std::optional<std::wstring> page = commands_.HelpPage();
  if (!page) {
    win::App().MessageBox(Localized(text::kHelpMissing), Localized(text::kHelpMissingCaption), MB_OK);
    return;
  }
  // The shell may hand the work to extensions that need COM. A failed
  // initialisation is not reported, as a failed open is not.
  win::App().EnsureCom();
  ShellExecuteW(Handle(), L"open", page->c_str(), L"", commands_.ExeFolder().c_str(), SW_SHOWDEFAULT);  // result not examined
}

}  // namespace kestrove::ui
