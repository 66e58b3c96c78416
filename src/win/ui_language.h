// The language of the user's Windows interface.
#pragma once

#include "core/language.h"

namespace kestrove::win {

// Japanese when the primary language of the user's UI language
// (GetUserDefaultUILanguage) is Japanese, English for every other.
Language UserUiLanguage();

}  // namespace kestrove::win
