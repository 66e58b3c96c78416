#include "adapters/ui_language.h"

#include <windows.h>

namespace kestrove::win {

std::uint16_t UserUiLanguageId() { return GetUserDefaultUILanguage(); }

}  // namespace kestrove::win
