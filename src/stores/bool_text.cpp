#include "stores/bool_text.h"

#include <string_view>

#include "core/ascii.h"
#include "core/errors.h"
#include "core/texts.h"

namespace kestrove {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads `text` as a decimal number: blanks around it, an optional sign, digits
// with an optional decimal part, an optional exponent after "E" or "e". Only
// whether it is zero matters, so the value is never computed: it is zero
// exactly when every mantissa digit is "0".
bool ParseNumber(const std::wstring& text, const std::wstring& separator, bool& is_zero) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skip_blanks = [&] {
    while (i < n && text[i] == L' ') ++i;
  };
  skip_blanks();
  if (i < n && (text[i] == L'+' || text[i] == L'-')) ++i;
  std::size_t digits = 0;
  bool nonzero = false;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != L'0';
  if (!separator.empty() && text.compare(i, separator.size(), separator) == 0) {
    i += separator.size();
    for (; i < n && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != L'0';
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == L'e' || text[i] == L'E')) {
    ++i;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) ++i;
    std::size_t exponent_digits = 0;
    for (; i < n && IsDigit(text[i]); ++i) ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  skip_blanks();
  if (i != n) return false;
  is_zero = !nonzero;
  return true;
}

}  // namespace

bool StrToBool(const std::wstring& text, const std::wstring& decimal_separator) {
  bool is_zero = false;
  if (ParseNumber(text, decimal_separator, is_zero)) return !is_zero;
  if (EqualsIgnoringAsciiCase(text, L"True")) return true;
  if (EqualsIgnoringAsciiCase(text, L"False")) return false;
  throw ConvertError(FormatText(text::kErrorNotBoolean, text));
}

std::wstring BoolToStr(bool value) { return value ? L"-1" : L"0"; }

}  // namespace kestrove
