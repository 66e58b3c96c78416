// The face and character set the windows' own texts are drawn in.
#pragma once

#include "toolkit/font.h"

namespace kestrove::ui {

// The layout's font at `height` (negative, LOGFONT style) for the program's
// language: the Japanese layout's face with the Shift JIS character set, or,
// for English, the system's message font face and character set (the status
// bar and the menus keep the system's own fonts either way).
win::FontSpec LayoutFont(int height, bool underline = false);

}  // namespace kestrove::ui
