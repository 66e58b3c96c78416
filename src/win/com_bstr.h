// Move-only owner of a BSTR, the UTF-16 string that automation speaks.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <string_view>
#include <utility>

namespace kestrove::win {

class Bstr {
 public:
  Bstr() = default;
  // A copy of the text. Throws std::bad_alloc when the string cannot be
  // allocated.
  explicit Bstr(std::wstring_view text);
  // Takes over a string the caller owns.
  static Bstr Adopt(BSTR owned);
  Bstr(Bstr&& other) noexcept : bstr_(other.release()) {}
  Bstr& operator=(Bstr&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { reset(); }

  BSTR get() const { return bstr_; }
  // For an out-parameter: frees the held string first.
  BSTR* put() {
    reset();
    return &bstr_;
  }
  // For an in/out parameter: the callee may free the string and store another,
  // which this object then owns.
  BSTR* in_out() { return &bstr_; }
  void reset(BSTR bstr = nullptr) {
    if (BSTR old = std::exchange(bstr_, bstr)) SysFreeString(old);
  }
  BSTR release() { return std::exchange(bstr_, nullptr); }

  // The string's units, its length taken from the BSTR (embedded NULs stay);
  // empty for a null BSTR.
  std::wstring Text() const;

 private:
  BSTR bstr_ = nullptr;
};

}  // namespace kestrove::win
