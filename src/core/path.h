// Paths as the platform gives them, in UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace kestrove {

// The path up to and including its last "\" or ":"; empty when it has none.
std::wstring ExtractFilePath(std::wstring_view path);

}  // namespace kestrove
