#include "ui/layout.h"

#include "ui/layout_font.h"

namespace kestrove::ui {

HFONT LayoutFonts::Get(int design_height, bool underline) {
  for (const Entry& entry : fonts_) {
    if (entry.design_height == design_height && entry.underline == underline) return entry.font.get();
  }
  fonts_.push_back({design_height, underline,
                    win::CreateUiFont(LayoutFont(scale_.FontHeight(design_height), underline))});
  return fonts_.back().font.get();
}

}  // namespace kestrove::ui
