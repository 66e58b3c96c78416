#include "core/language.h"

#include "core/cp932.h"
#include "core/names.h"

namespace kestrove {

namespace {
Language g_language = Language::Japanese;
}

Language LanguageForUi(std::uint16_t language_id) {
  constexpr std::uint16_t kPrimaryLanguageMask = 0x3ff;  // PRIMARYLANGID
  constexpr std::uint16_t kJapanese = 0x11;              // LANG_JAPANESE
  return (language_id & kPrimaryLanguageMask) == kJapanese ? Language::Japanese : Language::English;
}

void SetLanguage(Language language) { g_language = language; }

Language CurrentLanguage() { return g_language; }

std::wstring Localized(const text::Text& text) {
  return g_language == Language::English ? std::wstring(text.english) : FromCp932(text.japanese);
}

const wchar_t* LocalizedHelpFile() {
  return g_language == Language::English ? name::kHelpFileEnglish : name::kHelpFile;
}

}  // namespace kestrove
