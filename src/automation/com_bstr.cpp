#include "automation/com_bstr.h"

#include <new>

namespace kestrove::win {

Bstr MakeBstr(std::wstring_view text) {
  Bstr result(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
  if (!result) throw std::bad_alloc();
  return result;
}

std::wstring BstrText(BSTR text) {
  if (!text) return {};
  return std::wstring(text, SysStringLen(text));
}

}  // namespace kestrove::win
