#include "automation/ole_error.h"

#include <cwchar>

#include "core/cp932.h"
#include "core/language.h"
#include "core/texts.h"
#include "win/system_error.h"

namespace kestrove::win {

std::wstring TrimPunctuation(std::wstring text) {
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  return text;
}

std::wstring OleSysErrorMessage(HRESULT code) {
  std::wstring message = TrimPunctuation(SystemDescription(static_cast<DWORD>(code)).value_or(L""));
  if (message.empty()) {
    const std::wstring format = Localized(text::kErrorOleCode);
    wchar_t fallback[64];
    std::swprintf(fallback, sizeof fallback / sizeof fallback[0], format.c_str(), static_cast<unsigned>(code));
    message = fallback;
  }
  return message;
}

OleSysError::OleSysError(HRESULT code) : OleNameError(OleSysErrorMessage(code)), code_(code) {}

namespace {
std::wstring ExceptionMessage(const std::wstring& description, HRESULT code) {
  std::wstring message = TrimPunctuation(description);
  return message.empty() ? OleSysErrorMessage(code) : message;
}
}  // namespace

OleException::OleException(const std::wstring& description, HRESULT code, std::wstring source)
    : OleSysError(ExceptionMessage(description, code), code), source_(std::move(source)) {}

}  // namespace kestrove::win
