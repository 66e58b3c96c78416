// Menus built from a table of captions and command identifiers.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrove::win {

// Move-only owner of an HMENU until a window takes it over (Release); a
// window destroys its menu bar itself.
class Menu {
 public:
  Menu() = default;
  explicit Menu(HMENU menu) : menu_(menu) {}
  Menu(Menu&& other) noexcept : menu_(std::exchange(other.menu_, nullptr)) {}
  Menu& operator=(Menu&& other) noexcept {
    if (this != &other) {
      if (menu_) DestroyMenu(menu_);
      menu_ = std::exchange(other.menu_, nullptr);
    }
    return *this;
  }
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  ~Menu() {
    if (menu_) DestroyMenu(menu_);
  }

  HMENU Get() const { return menu_; }
  HMENU Release() { return std::exchange(menu_, nullptr); }

 private:
  HMENU menu_ = nullptr;
};

// One item of a drop-down menu; the caption "-" makes a separator line.
struct MenuItemSpec {
  std::wstring caption;
  int id;
};

// One menu of the menu bar with the items of its drop-down menu, in order.
struct SubmenuSpec {
  std::wstring caption;
  std::vector<MenuItemSpec> items;
};

// Builds a menu bar; throws kestrove::Exception when the system refuses.
Menu CreateMenuBar(const std::vector<SubmenuSpec>& menus);

}  // namespace kestrove::win
