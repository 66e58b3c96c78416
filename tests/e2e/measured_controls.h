// The controls of a running kestro.exe as the control reader measures them
// inside the program (tests/e2e/control_reader): each control's rectangle
// and its text's extent in the font the control draws with.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "support/process.h"

namespace kestrove::e2e {

// One line of the control reader.
struct Measured {
  std::string window_class;
  int id = 0;
  std::string control_class;
  RECT rect{};  // in the parent's client area
  SIZE text{};  // the text's extent in the control's font
  std::string face;
  int font_height = 0;
  std::string caption;

  int Width() const { return rect.right - rect.left; }
};

// Every control of the program's windows, by window class and identifier.
std::map<std::pair<std::string, int>, Measured> ReadControls(const driver::App& app);

}  // namespace kestrove::e2e
