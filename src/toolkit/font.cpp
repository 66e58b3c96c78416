#include "toolkit/font.h"

namespace kestrove::win {

UniqueFont CreateUiFont(const FontSpec& desc) {
  LOGFONTW lf{};
  lf.lfHeight = desc.height;
  lf.lfWeight = FW_NORMAL;
  lf.lfUnderline = desc.underline ? TRUE : FALSE;
  lf.lfCharSet = desc.charset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  desc.face.copy(lf.lfFaceName, LF_FACESIZE - 1);  // the rest stays zero
  return UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace kestrove::win
