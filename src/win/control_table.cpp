#include "win/control_table.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kestrove::win {

namespace {

HWND Create(HWND parent, const ControlSpec& row) {
  switch (row.kind) {
    case ControlKind::StatusBar:
      return StatusBar::Create(parent, row.id, row.bounds);
    case ControlKind::Panel:
      return Panel::Create(parent, row.id, row.bounds);
    case ControlKind::GroupBox:
      return GroupBox::Create(parent, row.id, row.bounds, row.text);
    case ControlKind::Label:
    case ControlKind::Link:
      return Label::Create(parent, row.id, row.bounds, row.text, row.font, row.kind == ControlKind::Link);
    case ControlKind::ComboBox:
      return ComboBox::Create(parent, row.id, row.bounds);
    case ControlKind::Button:
      return Button::Create(parent, row.id, row.bounds, row.text);
    case ControlKind::CheckBox:
      return CheckBox::Create(parent, row.id, row.bounds, row.text);
    case ControlKind::Icon:
      return IconImage::Create(parent, row.id, row.bounds, row.icon);
  }
  // Reached only by a value outside the enumeration, as the switch covers every kind.
  return nullptr;
}

}  // namespace

void CreateControls(HWND window, std::span<const ControlSpec> controls) {
  std::vector<std::pair<int, HWND>> made;  // the rows made so far, for the rows inside them
  for (const ControlSpec& row : controls) {
    HWND parent = window;
    if (row.parent_id) {
      const auto container =
          std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == row.parent_id; });
      parent = container != made.end() ? container->second : nullptr;
    }
    Control control(Create(parent, row));
    made.emplace_back(row.id, control.Handle());
    // A label is measured in its font when it is made; the others take theirs now.
    if (row.font && row.kind != ControlKind::Label && row.kind != ControlKind::Link) control.SetFont(row.font);
  }
}

}  // namespace kestrove::win
