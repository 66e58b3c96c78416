// Child controls made from a table, the way a dialog template makes them: one
// row per control, created in the order of the rows, which is also the tab
// order and the z-order.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls.h"

namespace kestrove::win {

enum class ControlKind {
  StatusBar,  // StatusBar: neither aligns nor sizes itself
  Panel,      // Panel, a container
  GroupBox,   // GroupBox, a container
  Label,      // Label: sizes itself to its text
  Link,       // Label that takes the mouse and reports clicks (SS_NOTIFY)
  ComboBox,   // ComboBox: drop-down, no length limit
  Button,     // push button, in the tab order
  CheckBox,   // automatic check box, in the tab order
  Icon,       // STATIC showing `icon` at the icon's own size
};

struct ControlSpec {
  ControlKind kind;
  int id;
  int parent_id;  // 0: the window itself; otherwise a container of an earlier row
  Bounds bounds;  // pixels on this screen; a label's size is replaced by its text's
  std::wstring text;
  HFONT font = nullptr;  // must outlive the control; null: the system's font
  HICON icon = nullptr;  // for ControlKind::Icon; must outlive the control
};

// The controls made from the rows, by identifier: found here without asking
// the system for the window's children.
class MadeControls {
 public:
  void Add(int id, HWND control) { made_.emplace_back(id, control); }
  // The control of the first row with the identifier; null when no row has it.
  HWND Find(int id) const;

 private:
  std::vector<std::pair<int, HWND>> made_;
};

// Creates the rows' controls inside `window`. Throws kestrove::Exception with
// the system's description when the system refuses one; the ones made before
// stay (the window destroys them).
MadeControls CreateControls(HWND window, std::span<const ControlSpec> controls);

}  // namespace kestrove::win
