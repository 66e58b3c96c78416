/*
 * Measures a text by selecting a temporary font into the screen's device context.
 */
#include "fonts.h"

#include "core/texts.h"
#include "text.h"

namespace kestrove::driver {

SIZE TextExtent(const std::string& text, int height) {
  // A negative height asks for the character height without internal leading; a positive one would
  // mean the cell height.
  HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                           Utf16(Utf8FromCp932(text::kFontFace)).c_str());
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = Utf16(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  // A font must not be deleted while still selected.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return size;
}

}  // namespace kestrove::driver
