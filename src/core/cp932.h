// The program's own texts (texts.h) are stored as code page 932 bytes; every
// window, message box and message shows them as UTF-16. This is the one place
// where they cross, and it always reads them as code page 932, whatever the
// system's ANSI code page, so they read the same on every system.
#pragma once

#include <string>
#include <string_view>

namespace kestrove {

// The text decoded from code page 932. The program's texts are all valid
// code page 932; a byte that is not is passed as U+FFFD.
std::wstring FromCp932(std::string_view text);

}  // namespace kestrove
