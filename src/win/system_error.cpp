/*
 * Fetches the system's text for an error code and trims it for display.
 */
#include "win/system_error.h"

namespace kestrove::win {

std::optional<std::wstring> SystemDescription(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Still null when FormatMessageW failed, so there is nothing to free.
  if (!buffer) return std::nullopt;
  std::optional<std::wstring> text;
  if (length) text.emplace(buffer, length);
  // The system allocated this buffer; text holds its own copy by now.
  LocalFree(buffer);
  return text;
}

std::wstring SystemErrorMessage(DWORD code) {
  std::wstring text = SystemDescription(code).value_or(std::to_wstring(code));
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return text;
}

}  // namespace kestrove::win
