// Text in and out of the test driver is UTF-8 in std::string: GoogleTest
// prints it readably, and it converts to and from UTF-16 exactly. These are
// the conversions, each named for its code page.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrove::driver {

std::string Utf8(const std::wstring& wide);
std::vector<std::string> Utf8(const std::vector<std::wstring>& wide);
std::wstring Utf16(const std::string& utf8);

// The program's own texts (CP932 bytes, as in core/texts.h, and the test
// sources' literals) as UTF-8, decoded with code page 932 whatever the
// system's code page is.
std::string Utf8FromCp932(const std::string& cp932);

// `wide` in the system's ANSI code page, for the tests that build a file or
// call an A function byte by byte on purpose.
std::string AnsiBytes(const std::wstring& wide);
std::wstring FromAnsiBytes(const std::string& bytes);

// The bytes of a wide string, its terminating zero included when asked.
std::string WideBytes(const std::wstring& text, bool with_terminator = true);
// A file in the UTF-16 form: the byte-order mark, then the text's units.
std::string Utf16File(const std::wstring& text);

// "0x1a2b": numbers and window handles in failure messages.
std::string Hex(unsigned long long value);
std::string Describe(HWND window);

}  // namespace kestrove::driver
