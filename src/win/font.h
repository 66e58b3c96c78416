// The owner of an HFONT, and the fonts the windows use.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace kestrove::win {

// Move-only owner of one HFONT; deletes it when released. A window must not
// use the font after its owner is gone, so forms keep their fonts alive for as
// long as their controls exist.
class Font {
 public:
  Font() = default;
  explicit Font(HFONT font) : font_(font) {}
  Font(Font&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}
  Font& operator=(Font&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.font_, nullptr));
    return *this;
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font() { Reset(); }

  HFONT Get() const { return font_; }
  void Reset(HFONT font = nullptr) {
    if (font_) DeleteObject(font_);
    font_ = font;
  }

 private:
  HFONT font_ = nullptr;
};

struct FontSpec {
  std::wstring face;  // at most LF_FACESIZE - 1 characters are used
  BYTE charset;
  int height;  // negative: character height in pixels, as LOGFONT takes it
  bool underline = false;
};

// Creates the font. Empty when the system refuses; a window given no font
// (WM_SETFONT with NULL) draws with the system font.
Font CreateUiFont(const FontSpec& desc);

}  // namespace kestrove::win
