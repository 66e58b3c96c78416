// The language the program speaks, chosen once at start before any window
// exists, and the program's texts in it.
#pragma once

#include <cstdint>
#include <string>

#include "core/texts.h"

namespace kestrove {

enum class Language { Japanese, English };

// The program's language for a Windows language identifier (LANGID): Japanese
// when its primary language is Japanese, English for every other.
Language LanguageForUi(std::uint16_t language_id);

// Japanese until set.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text in the current language: the Japanese column decoded from code
// page 932, or the English column as it stands.
std::wstring Localized(const text::Text& text);

// The help page's file name in the current language.
const wchar_t* LocalizedHelpFile();

}  // namespace kestrove
