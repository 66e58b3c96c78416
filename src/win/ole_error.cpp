#include "win/ole_error.h"

#include <cstdio>

#include "core/texts.h"

namespace kestrove::win {

// A trailing byte of a double-byte character is at least 0x40 in every ANSI
// code page, so it is never taken for a blank, a control character or ".".
std::string TrimPunctuation(std::string text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

std::string OleSysErrorMessage(HRESULT code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string message;
  if (buffer) {
    message = TrimPunctuation(std::string(buffer, length));
    LocalFree(buffer);
  }
  if (message.empty()) {
    char fallback[64];
    std::snprintf(fallback, sizeof fallback, text::kErrorOleCode, static_cast<unsigned>(code));
    message = fallback;
  }
  return message;
}

EOleSysError::EOleSysError(HRESULT code) : EOleError(OleSysErrorMessage(code)), code_(code) {}

namespace {
std::string ExceptionMessage(const std::string& description, HRESULT code) {
  std::string message = TrimPunctuation(description);
  return message.empty() ? OleSysErrorMessage(code) : message;
}
}  // namespace

EOleException::EOleException(const std::string& description, HRESULT code, std::string source,
                             std::string help_file, DWORD help_context)
    : EOleSysError(ExceptionMessage(description, code), code),
      source_(std::move(source)),
      help_file_(std::move(help_file)),
      help_context_(help_context) {}

}  // namespace kestrove::win
