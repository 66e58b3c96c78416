#include "ui/layout_font.h"

#include "core/cp932.h"
#include "core/language.h"
#include "core/texts.h"

namespace kestrove::ui {

win::FontSpec LayoutFont(int height, bool underline) {
  if (CurrentLanguage() == Language::Japanese) {
    return {FromCp932(text::kFontFace), SHIFTJIS_CHARSET, height, underline};
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return {L"", DEFAULT_CHARSET, height, underline};  // the system's choice of face
  }
  return {metrics.lfMessageFont.lfFaceName, metrics.lfMessageFont.lfCharSet, height, underline};
}

}  // namespace kestrove::ui
