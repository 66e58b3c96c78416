#include "toolkit/menu.h"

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

}  // namespace kestrove::win
