// A menu bar built from a list of items.
#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "win/unique_handle.h"

namespace kestrove::win {

enum class MenuItemKind { Popup, Command, Separator };

// The bar's items in order: a Popup item starts a menu of the bar, and the
// Command and Separator items after it fill its drop-down menu.
struct MenuItemSpec {
  MenuItemKind kind;
  std::wstring caption;  // unused for a separator
  int id = 0;            // WM_COMMAND identifier of a Command item
};

// Throws kestrove::Exception with the system's description when the system
// refuses, also for a Command or Separator item before the first Popup.
UniqueMenu CreateMenuBar(std::span<const MenuItemSpec> items);

// A key that runs a menu command, and its name as the item shows it after a
// tab ("Ctrl+O").
struct ShortcutKey {
  int id;          // the command's WM_COMMAND identifier
  BYTE modifiers;  // FCONTROL, FSHIFT, FALT or none
  WORD key;        // a virtual-key code
  const wchar_t* name;
};

// The keys as one table (each FVIRTKEY); throws kestrove::Exception with the
// system's description when the system refuses.
UniqueAccelerators CreateShortcutTable(std::span<const ShortcutKey> keys);

// MIIM_STRING on the item with the command identifier.
void SetMenuItemText(HMENU menu, int id, const std::wstring& text);
// EnableMenuItem by command: enabled or greyed.
void EnableMenuCommand(HMENU menu, int id, bool enabled);

}  // namespace kestrove::win
