// What the two windows' layout tables are made of: a row per control and a
// row per menu item, each with the name the control had in the original
// design (so a reader who meets that name finds the row with one search),
// its place at 96 DPI and the handler its click runs.
#pragma once

#include <windows.h>

#include <span>
#include <utility>
#include <vector>

#include "core/language.h"
#include "core/texts.h"
#include "toolkit/control_table.h"
#include "toolkit/dpi.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"

namespace kestrove::ui {

// The height of the layout's text at 96 DPI (LOGFONT style); positions and
// sizes scale with it.
inline constexpr int kDesignFontHeight = -12;

template <class Window>
struct ControlRow {
  const char* design_name;
  win::ControlKind kind;
  int id;
  int parent_id;     // 0: the window; otherwise the container's id
  win::Bounds at;    // at 96 DPI
  const text::Text* text;  // one of the program's texts; null: none
  int font_height;   // design text height in pixels (LOGFONT style); 0: the system's font
  bool underline;
  void (Window::*on_click)();  // null: none
};

template <class Window>
struct MenuRow {
  const char* design_name;
  win::MenuItemKind kind;
  int id;
  const text::Text* text;  // null: a separator
  void (Window::*on_click)();
};

// The fonts of one window, one per height and underline, made when a row
// first asks for them and released with the window's owner.
class LayoutFonts {
 public:
  explicit LayoutFonts(const win::LayoutScale& scale) : scale_(scale) {}
  HFONT Get(int design_height, bool underline = false);

 private:
  struct Entry {
    int design_height;
    bool underline;
    win::UniqueFont font;
  };
  win::LayoutScale scale_;
  std::vector<Entry> fonts_;
};

// Makes the rows' controls in `window`, their places scaled for the screen.
template <class Window>
win::MadeControls CreateControls(HWND window, std::span<const ControlRow<Window>> rows,
                                 const win::LayoutScale& scale, LayoutFonts& fonts, HICON icon = nullptr) {
  std::vector<win::ControlSpec> controls;
  controls.reserve(rows.size());
  for (const ControlRow<Window>& row : rows) {
    controls.push_back({row.kind, row.id, row.parent_id,
                     {scale(row.at.left), scale(row.at.top), scale(row.at.width), scale(row.at.height)},
                     row.text ? Localized(*row.text) : std::wstring(),
                     row.font_height ? fonts.Get(row.font_height, row.underline) : nullptr,
                     row.kind == win::ControlKind::Icon ? icon : nullptr});
  }
  return win::CreateControls(window, controls);
}

template <class Window>
std::vector<win::MenuItemSpec> MenuSpecs(std::span<const MenuRow<Window>> rows) {
  std::vector<win::MenuItemSpec> items;
  items.reserve(rows.size());
  for (const MenuRow<Window>& row : rows) items.push_back({row.kind, row.text ? Localized(*row.text) : L"", row.id});
  return items;
}

// Runs the click handler of the row with the identifier; false when no row
// has one.
template <class Window, class Rows>
bool RunClick(Window& window, const Rows& rows, int id) {
  for (const auto& row : rows) {
    if (row.id == id && row.on_click) {
      (window.*row.on_click)();
      return true;
    }
  }
  return false;
}

}  // namespace kestrove::ui
