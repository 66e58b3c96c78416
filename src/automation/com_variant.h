// Move-only owner of a VARIANT: VariantClear releases whatever it holds (an
// interface reference, a string) at reset and at the end of its life. An
// empty one is made, moved and dropped without the automation library, so a
// run that never fills one never loads it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "win/unique_handle.h"

namespace kestrove::win {

class Variant {
 public:
  Variant() = default;
  Variant(Variant&& other) noexcept : value_(other.value_) { other.value_.vt = VT_EMPTY; }
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { reset(); }

  // VT_I4.
  static Variant Int32(LONG value);
  // VT_BOOL: VARIANT_TRUE (all sixteen bits set) or VARIANT_FALSE.
  static Variant Boolean(bool value);
  // VT_DISPATCH, taking over the reference.
  static Variant Dispatch(ComPtr<IDispatch> object);
  // VT_BSTR | VT_BYREF pointing at `text`, which stays the owner of the string
  // (and of whatever a callee stores in its place); `text` must outlive this.
  static Variant StringRef(Bstr& text);

  bool empty() const { return value_.vt == VT_EMPTY; }
  // The held object when this holds VT_DISPATCH, otherwise null (not AddRef'd).
  IDispatch* dispatch() const { return value_.vt == VT_DISPATCH ? value_.pdispVal : nullptr; }
  const VARIANT& get() const { return value_; }
  // Back to VT_EMPTY, releasing what was held.
  void reset() {
    if (value_.vt != VT_EMPTY) VariantClear(&value_);
  }

 private:
  VARIANT value_{};  // VT_EMPTY, as VariantInit leaves it
};

}  // namespace kestrove::win
