// Settings of the user's locale.
#pragma once

#include <string>

namespace kestrove::win {

// The user's decimal separator (LOCALE_SDECIMAL); "." when the system cannot say.
std::wstring DecimalSeparator();

}  // namespace kestrove::win
