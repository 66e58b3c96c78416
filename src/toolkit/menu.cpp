#include "toolkit/menu.h"

#include <vector>

#include "core/errors.h"
#include "win/system_error.h"

namespace kestrove::win {

namespace {

void Check(BOOL ok) {
  if (!ok) throw Exception(SystemErrorMessage(GetLastError()));
}

}  // namespace

UniqueMenu CreateMenuBar(std::span<const MenuItemSpec> items) {
  UniqueMenu bar(CreateMenu());
  Check(bar.get() != nullptr);
  HMENU popup = nullptr;  // owned by the bar once appended
  for (const MenuItemSpec& item : items) {
    if (item.kind == MenuItemKind::Popup) {
      UniqueMenu menu(CreatePopupMenu());
      Check(menu.get() != nullptr);
      Check(AppendMenuW(bar.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu.get()),
                        item.caption.c_str()));
      popup = menu.release();
      continue;
    }
    if (!popup) {
      SetLastError(ERROR_INVALID_PARAMETER);
      Check(FALSE);
    }
    if (item.kind == MenuItemKind::Separator) {
      Check(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
    } else {
      Check(AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id), item.caption.c_str()));
    }
  }
  return bar;
}

UniqueAccelerators CreateShortcutTable(std::span<const ShortcutKey> keys) {
  std::vector<ACCEL> table;
  table.reserve(keys.size());
  for (const ShortcutKey& key : keys) {
    table.push_back({static_cast<BYTE>(FVIRTKEY | key.modifiers), key.key, static_cast<WORD>(key.id)});
  }
  UniqueAccelerators made(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
  Check(made.get() != nullptr);
  return made;
}

void SetMenuItemText(HMENU menu, int id, const std::wstring& text) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<wchar_t*>(text.c_str());
  SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &info);
}

void EnableMenuCommand(HMENU menu, int id, bool enabled) {
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace kestrove::win
