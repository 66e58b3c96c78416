#include "toolkit/dpi.h"

#include <windows.h>

#include <cstdlib>

namespace kestrove::win {

namespace {
constexpr int kDesignDpi = 96;
}

LayoutScale::LayoutScale(int screen_dpi, int design_font_height)
    : screen_dpi_(screen_dpi),
      design_text_(std::abs(design_font_height)),
      scaled_text_(std::abs(MulDiv(design_font_height, screen_dpi, kDesignDpi))) {}

LayoutScale LayoutScale::ForScreen(int design_font_height) {
  int dpi = kDesignDpi;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return LayoutScale(dpi > 0 ? dpi : kDesignDpi, design_font_height);
}

int LayoutScale::FontHeight(int design_height) const { return MulDiv(design_height, screen_dpi_, kDesignDpi); }

int LayoutScale::operator()(int design_pixels) const {
  if (scaled_text_ == design_text_ || design_text_ == 0) return design_pixels;
  return MulDiv(design_pixels, scaled_text_, design_text_);
}

}  // namespace kestrove::win
