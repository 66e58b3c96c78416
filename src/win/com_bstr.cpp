#include "win/com_bstr.h"

#include <windows.h>

#include <new>

namespace kestrove::win {

std::wstring AnsiToWide(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
  return wide;
}

Bstr::Bstr(const std::string& ansi) {
  const std::wstring wide = AnsiToWide(ansi);
  bstr_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!bstr_) throw std::bad_alloc();
}

Bstr Bstr::Adopt(BSTR owned) {
  Bstr result;
  result.bstr_ = owned;
  return result;
}

std::string Bstr::ToAnsi() const {
  const int size = static_cast<int>(SysStringLen(bstr_));
  if (size == 0) return {};
  const int length = WideCharToMultiByte(CP_ACP, 0, bstr_, size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, bstr_, size, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

}  // namespace kestrove::win
