// The fonts the windows use.
#pragma once

#include <windows.h>

#include <string>

#include "win/unique_handle.h"

namespace kestrove::win {

struct FontSpec {
  std::wstring face;  // at most LF_FACESIZE - 1 characters are used
  BYTE charset;
  int height;  // negative: character height in pixels, as LOGFONT takes it
  bool underline = false;
};

// Creates the font. Empty when the system refuses; a window given no font
// (WM_SETFONT with NULL) draws with the system font.
UniqueFont CreateUiFont(const FontSpec& desc);

}  // namespace kestrove::win
