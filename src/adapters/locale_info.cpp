/*
 * Reads a locale setting in two calls, one for its size, one for its text.
 */
#include "adapters/locale_info.h"

#include <windows.h>

namespace kestrove::win {

std::wstring DecimalSeparator() {
  const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0);
  // Sizes count the terminating zero: 0 is failure, 1 an empty separator, 2 a single character
  // such as ",".
  if (size <= 1) return L".";
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text.data(), size);
  if (written <= 1) return L".";
  text.resize(static_cast<std::size_t>(written - 1));  // without the terminating zero
  return text;
}

}  // namespace kestrove::win
