// Text measured in this process with the main window's font, to compare with
// the sizes of the program's controls.
#pragma once

#include <windows.h>

#include <string>

namespace kestrove::driver {

// The size of `text` (UTF-8) in the layout's font (core/texts.h, kFontFace)
// at `height` pixels.
SIZE TextExtent(const std::string& text, int height);

}  // namespace kestrove::driver
