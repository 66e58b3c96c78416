// The user's Windows display language.
#pragma once

#include <cstdint>

namespace kestrove::win {

// The language identifier of the user's UI language (GetUserDefaultUILanguage).
std::uint16_t UserUiLanguageId();

}  // namespace kestrove::win
