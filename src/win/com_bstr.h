// Move-only owner of a BSTR, and the conversions between the ANSI code page and
// the UTF-16 that automation speaks.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <utility>

namespace kestrove::win {

class Bstr {
 public:
  Bstr() = default;
  // A copy of text in the system code page (CP_ACP), as UTF-16. Throws
  // std::bad_alloc when the string cannot be allocated.
  explicit Bstr(const std::string& ansi);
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

  // The string in the system code page; empty for a null BSTR.
  std::string ToAnsi() const;

 private:
  BSTR bstr_ = nullptr;
};

// UTF-16 of text in the system code page.
std::wstring AnsiToWide(const std::string& ansi);

}  // namespace kestrove::win
