/*
 * Chooses between two program languages, ignoring the sublanguage of the Windows setting.
 */
#include "win/ui_language.h"

#include <windows.h>

namespace kestrove::win {

Language UserUiLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
}

}  // namespace kestrove::win
