#include "toolkit/control_table.h"

#include <algorithm>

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
  return nullptr;
}

}  // namespace

HWND MadeControls::Find(int id) const {
  const auto found = std::find_if(made_.begin(), made_.end(), [id](const auto& made) { return made.first == id; });
  return found != made_.end() ? found->second : nullptr;
}

MadeControls CreateControls(HWND window, std::span<const ControlSpec> controls) {
  MadeControls made;
  for (const ControlSpec& row : controls) {
    Control control(Create(row.parent_id ? made.Find(row.parent_id) : window, row));
    made.Add(row.id, control.Handle());
    // A label is measured in its font when it is made; the others take theirs now.
    if (row.font && row.kind != ControlKind::Label && row.kind != ControlKind::Link) control.SetFont(row.font);
  }
  return made;
}

}  // namespace kestrove::win
