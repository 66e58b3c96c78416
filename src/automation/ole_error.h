// The errors of COM and automation calls, and their messages. All derive from
// kestrove::Exception, so the standard error box shows them.
#pragma once

#include <windows.h>

#include <string>

#include "core/errors.h"

namespace kestrove::win {

// An automation error; raised as such for a member name the object does not know.
class OleNameError : public Exception {
  using Exception::Exception;
};

// A failed COM call: carries its HRESULT.
class OleSysError : public OleNameError {
 public:
  // The message is the system's description of the code (OleSysErrorMessage).
  explicit OleSysError(HRESULT code);
  OleSysError(std::wstring message, HRESULT code) : OleNameError(std::move(message)), code_(code) {}
  HRESULT ErrorCode() const { return code_; }

 private:
  HRESULT code_;
};

// An exception raised by an automation object (Invoke answered DISP_E_EXCEPTION),
// with what the object put in its exception record.
class OleException : public OleSysError {
 public:
  // The message is the description trimmed (TrimPunctuation); when that
  // leaves nothing, the system's description of the code.
  OleException(const std::wstring& description, HRESULT code, std::wstring source);
  const std::wstring& Source() const { return source_; }

 private:
  std::wstring source_;
};

// The text without its trailing blanks, control characters and full stops
// (characters up to U+0020 and ".").
std::wstring TrimPunctuation(std::wstring text);

// The system's description of an HRESULT (FormatMessage from the system's
// table, in the user's language), trimmed; "OLE エラー %.8x" when the system
// has none.
std::wstring OleSysErrorMessage(HRESULT code);

// Throws OleSysError for a failure code.
inline void OleCheck(HRESULT result) {
  if (FAILED(result)) throw OleSysError(result);
}

}  // namespace kestrove::win
