#include "core/errors.h"

#include "core/mbcs.h"

namespace kestrove {

std::string FormatText(const char* message_template, const std::string& argument) {
  std::string result = message_template;
  const auto at = result.find("%s");
  if (at != std::string::npos) result.replace(at, 2, argument);
  return result;
}

std::string ErrorBoxText(const std::string& message) {
  if (message.empty()) return message;
  const auto first_byte = static_cast<unsigned char>(message[LastCharStart(message)]);
  return first_byte > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace kestrove
