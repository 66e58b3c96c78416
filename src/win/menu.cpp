/*
 * Builds a menu bar from a table, one popup per submenu; a refused system call becomes an
 * exception with the system's message.
 */
#include "win/menu.h"

#include "core/errors.h"
#include "win/system_error.h"

namespace kestrove::win {

namespace {

void Check(BOOL ok) {
  if (!ok) throw Exception(SystemErrorMessage(GetLastError()));
}

}  // namespace

Menu CreateMenuBar(const std::vector<SubmenuSpec>& menus) {
  Menu bar(CreateMenu());
  Check(bar.Get() != nullptr);
  for (const SubmenuSpec& submenu : menus) {
    // If a Check below throws before the bar takes the popup, this owner destroys it.
    Menu popup(CreatePopupMenu());
    Check(popup.Get() != nullptr);
    for (const MenuItemSpec& item : submenu.items) {
      if (item.caption == L"-") {
        Check(AppendMenuW(popup.Get(), MF_SEPARATOR, 0, nullptr));
      } else {
        Check(AppendMenuW(popup.Get(), MF_STRING, static_cast<UINT_PTR>(item.id), item.caption.c_str()));
      }
    }
    Check(AppendMenuW(bar.Get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Get()),
                      submenu.caption.c_str()));
    // Destroying the bar destroys its popups too, so a handle kept here would be destroyed twice.
    popup.Release();  // the bar owns it now
  }
  return bar;
}

}  // namespace kestrove::win
