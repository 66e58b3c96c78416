/*
 * Fills a LOGFONTA from the description and hands the created HFONT to a Font, which owns it.
 */
#include "win/font.h"

#include <cstring>

namespace kestrove::win {

Font CreateUiFont(const FontSpec& desc) {
  // lfWidth stays zero, so the width follows from the height.
  LOGFONTA lf{};
  lf.lfHeight = desc.height;
  lf.lfWeight = FW_NORMAL;
  lf.lfUnderline = desc.underline ? TRUE : FALSE;
  lf.lfCharSet = desc.charset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  strncpy(lf.lfFaceName, desc.face, LF_FACESIZE - 1);
  return Font(CreateFontIndirectA(&lf));
}

}  // namespace kestrove::win
