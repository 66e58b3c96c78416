#include "core/errors.h"

#include "core/language.h"

namespace kestrove {

std::wstring FormatText(const text::Text& message_template, std::wstring_view argument) {
  std::wstring result = Localized(message_template);
  const auto at = result.find(L"%s");
  if (at != std::wstring::npos) result.replace(at, 2, argument);
  return result;
}

std::wstring ErrorBoxText(const std::wstring& message) {
  // The last UTF-16 unit decides: of a surrogate pair both halves are above ".".
  if (message.empty() || message.back() <= L'.') return message;
  return message + L".";
}

}  // namespace kestrove
