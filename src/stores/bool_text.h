// Conversion of a stored text to a truth value: a decimal number (non-zero is
// true), else "True" or "False" in any letter case.
#pragma once

#include <string>

namespace kestrove {

// Throws ConvertError "'%s' は正しい論理型ではありません" for any other text.
bool StrToBool(const std::wstring& text, const std::wstring& decimal_separator);

// The platform's plain conversion of a truth value to text: "-1" or "0".
std::wstring BoolToStr(bool value);

}  // namespace kestrove
