#include "stores/bool_text.h"

#include <cctype>

#include "core/errors.h"
#include "core/texts.h"

namespace kestrove {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `text` as a decimal number: blanks around it, an optional sign, digits
// with an optional decimal part, an optional exponent after "E" or "e". Only
// whether it is zero matters, so the value is never computed: it is zero
// exactly when every mantissa digit is "0".
bool ParseNumber(const std::string& text, const std::string& separator, bool& is_zero) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skip_blanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  skip_blanks();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  bool nonzero = false;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != '0';
  if (!separator.empty() && text.compare(i, separator.size(), separator) == 0) {
    i += separator.size();
    for (; i < n && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != '0';
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    for (; i < n && IsDigit(text[i]); ++i) ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  skip_blanks();
  if (i != n) return false;
  is_zero = !nonzero;
  return true;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

bool StrToBool(const std::string& text, const std::string& decimal_separator) {
  bool is_zero = false;
  if (ParseNumber(text, decimal_separator, is_zero)) return !is_zero;
  if (EqualsIgnoringCase(text, "True")) return true;
  if (EqualsIgnoringCase(text, "False")) return false;
  throw EConvertError(FormatText(text::kErrorNotBoolean, text));
}

std::string BoolToStr(bool value) { return value ? "-1" : "0"; }

}  // namespace kestrove
