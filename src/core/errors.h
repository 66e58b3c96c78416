// The errors the platform layer raises. Each carries its final message (CP932);
// no code of the program catches them except the event-dispatch boundary, which
// shows them in the standard error box.
#pragma once

#include <exception>
#include <string>

namespace kestrove {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Registry value of the wrong type, or a value that cannot be set.
class ERegistryException : public Exception {
  using Exception::Exception;
};

// A profile file that cannot be written.
class EIniFileException : public Exception {
  using Exception::Exception;
};

// A stored text that is not a truth value.
class EConvertError : public Exception {
  using Exception::Exception;
};

// The address box refused another entry.
class EOutOfResources : public Exception {
  using Exception::Exception;
};

// Replaces the first "%s" of a message template by the argument.
std::string FormatText(const char* message_template, const std::string& argument);

// The text of the standard error box for a message: "." is appended when the
// first byte of the message's last character is greater than "." (so every
// message ending in a Japanese character gets one).
std::string ErrorBoxText(const std::string& message);

}  // namespace kestrove
