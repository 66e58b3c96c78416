#include "win/com_bstr.h"

#include <new>

namespace kestrove::win {

Bstr::Bstr(std::wstring_view text) {
  bstr_ = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!bstr_) throw std::bad_alloc();
}

Bstr Bstr::Adopt(BSTR owned) {
  Bstr result;
  result.bstr_ = owned;
  return result;
}

std::wstring Bstr::Text() const {
  if (!bstr_) return {};
  return std::wstring(bstr_, SysStringLen(bstr_));
}

}  // namespace kestrove::win
