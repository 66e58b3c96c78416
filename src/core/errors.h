// The errors the platform layer and the stores raise. Each carries its final
// message as UTF-16 text. They end at the event-dispatch boundary, which shows
// them in the standard error box; code on the way catches one only to undo
// what it began and throw it on, or to turn it into the error or the answer
// its own caller is promised.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/texts.h"

namespace kestrove {

class Exception : public std::exception {
 public:
  explicit Exception(std::wstring message) : message_(std::move(message)) {}
  const std::wstring& Message() const noexcept { return message_; }
  // The message is UTF-16; what() only names the kind of error.
  const char* what() const noexcept override { return "kestrove::Exception"; }

 private:
  std::wstring message_;
};

// Registry value of the wrong type, or a value that cannot be set.
class RegistryError : public Exception {
  using Exception::Exception;
};

// A profile file that cannot be written, or an entry it cannot hold.
class ProfileFileError : public Exception {
  using Exception::Exception;
};

// A history file that cannot be read or written.
class HistoryFileError : public Exception {
  using Exception::Exception;
};

// A stored text that is not a truth value.
class ConvertError : public Exception {
  using Exception::Exception;
};

// The address box refused another entry.
class OutOfResourcesError : public Exception {
  using Exception::Exception;
};

// The message template (one of the program's texts, in the current language)
// with its first "%s" replaced by the argument.
std::wstring FormatText(const text::Text& message_template, std::wstring_view argument);

// The text of the standard error box for a message: "." is appended when the
// message's last character is greater than "." (so every message ending in a
// Japanese character gets one).
std::wstring ErrorBoxText(const std::wstring& message);

}  // namespace kestrove
