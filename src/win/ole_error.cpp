/*
 * Turns HRESULT codes into message text for the OLE exception classes. OleException prefers the
 * description it is given, then the system's message for the code, then a fallback text formatted
 * with the code.
 */
#include "win/ole_error.h"

#include <cwchar>

#include "core/cp932.h"
#include "core/texts.h"

namespace kestrove::win {

// Strips spaces, control characters and full stops from the end: "Access denied.\r\n" becomes
// "Access denied".
std::wstring TrimPunctuation(std::wstring text) {
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  return text;
}

std::wstring OleSysErrorMessage(HRESULT code) {
  wchar_t* buffer = nullptr;
  // The system allocates the text and stores its address in buffer, which stays null on failure.
  // No arguments are passed, so inserts such as %1 must be left unexpanded.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message;
  if (buffer) {
    message = TrimPunctuation(std::wstring(buffer, length));
    LocalFree(buffer);
  }
  if (message.empty()) {
    const std::wstring format = FromCp932(text::kErrorOleCode);
    wchar_t fallback[64];
    std::swprintf(fallback, sizeof fallback / sizeof fallback[0], format.c_str(), static_cast<unsigned>(code));
    message = fallback;
  }
  return message;
}

OleSysError::OleSysError(HRESULT code) : OleNameError(OleSysErrorMessage(code)), code_(code) {}

namespace {
std::wstring ExceptionMessage(const std::wstring& description, HRESULT code) {
  // A description of only blanks or full stops counts as none.
  std::wstring message = TrimPunctuation(description);
  return message.empty() ? OleSysErrorMessage(code) : message;
}
}  // namespace

OleException::OleException(const std::wstring& description, HRESULT code, std::wstring source,
                             std::wstring help_file, DWORD help_context)
    : OleSysError(ExceptionMessage(description, code), code),
      source_(std::move(source)),
      help_file_(std::move(help_file)),
      help_context_(help_context) {}

}  // namespace kestrove::win
