#include "automation/com_variant.h"

#include "automation/com_bstr.h"

namespace kestrove::win {

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    reset();
    value_ = other.value_;
    other.value_.vt = VT_EMPTY;
  }
  return *this;
}

Variant Variant::Int32(LONG value) {
  Variant result;
  result.value_.vt = VT_I4;
  result.value_.lVal = value;
  return result;
}

Variant Variant::Boolean(bool value) {
  Variant result;
  result.value_.vt = VT_BOOL;
  result.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return result;
}

Variant Variant::Dispatch(ComPtr<IDispatch> object) {
  Variant result;
  result.value_.vt = VT_DISPATCH;
  result.value_.pdispVal = object.release();
  return result;
}

// VariantClear does not free what a VT_BYREF variant points at.
Variant Variant::StringRef(Bstr& text) {
  Variant result;
  result.value_.vt = VT_BSTR | VT_BYREF;
  result.value_.pbstrVal = text.in_out();
  return result;
}

}  // namespace kestrove::win
