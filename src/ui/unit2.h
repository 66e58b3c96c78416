// The about window.
#pragma once

#include "win/window.h"

namespace kestrove::ui {

class TForm2 final : public win::TForm {
 public:
  // Creates the window, hidden.
  TForm2();
};

// The one about window, set before its creation handler runs.
extern TForm2* Form2;

}  // namespace kestrove::ui
