// Scaling of a layout designed at 96 pixels per inch with 12-pixel text.
#pragma once

namespace kestrove::win {

// On a screen of another density the font height is scaled by the ratio of
// the densities; where the resulting text height differs from the designed
// one, positions and sizes are scaled by the ratio of the two text heights.
class LayoutScale {
 public:
  // For the given screen density (pixels per inch) and designed font height
  // (negative, LOGFONT style).
  LayoutScale(int screen_dpi, int design_font_height);

  // The current screen's density.
  static LayoutScale ForScreen(int design_font_height);

  int FontHeight(int design_height) const;  // a font height of the layout, scaled
  int operator()(int design_pixels) const;  // a position or size, scaled

 private:
  int screen_dpi_;
  int design_text_;  // designed text height, positive
  int scaled_text_;  // text height on this screen, positive
};

}  // namespace kestrove::win
