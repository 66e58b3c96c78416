/*
 * Fetches the user's decimal separator as text, with "." as the fallback.
 */
#include "win/locale_info.h"

#include <windows.h>

namespace kestrove::win {

std::string DecimalSeparator() {
  const int size = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0);
  // The size counts the terminating zero: 0 means failure and 1 an empty separator.
  if (size <= 1) return ".";
  std::string text(static_cast<std::size_t>(size), '\0');
  const int written = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text.data(), size);
  if (written <= 1) return ".";
  text.resize(static_cast<std::size_t>(written - 1));  // without the terminating zero
  return text;
}

}  // namespace kestrove::win
