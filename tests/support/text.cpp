/*
 * Converts test text between UTF-16 and the byte encodings, and formats numbers for messages.
 * Decode and Encode do the code-page work and the named functions only choose the page;
 * Utf8FromCp932 chains both, going through UTF-16. WideBytes and Utf16File copy the units' memory
 * unconverted.
 */
#include "text.h"

#include <sstream>

namespace kestrove::driver {
namespace {

std::wstring Decode(UINT code_page, const std::string& bytes) {
  // The conversion call rejects a length of 0, so empty text is answered here.
  if (bytes.empty()) return {};
  // The first call only measures, the second fills. An explicit length keeps embedded zeros and
  // adds no terminator.
  const int n = MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return wide;
}

std::string Encode(UINT code_page, const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  // Characters that the code page lacks become its default character without an error.
  WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::string Utf8(const std::wstring& wide) { return Encode(CP_UTF8, wide); }

std::vector<std::string> Utf8(const std::vector<std::wstring>& wide) {
  std::vector<std::string> out;
  for (const std::wstring& text : wide) out.push_back(Utf8(text));
  return out;
}

std::wstring Utf16(const std::string& utf8) { return Decode(CP_UTF8, utf8); }

std::string Utf8FromCp932(const std::string& cp932) { return Utf8(Decode(932, cp932)); }

std::string AnsiBytes(const std::wstring& wide) { return Encode(CP_ACP, wide); }

std::wstring FromAnsiBytes(const std::string& bytes) { return Decode(CP_ACP, bytes); }

std::string WideBytes(const std::wstring& text, bool with_terminator) {
  const auto* bytes = reinterpret_cast<const char*>(text.c_str());
  // "A" gives 41 00, followed by 00 00 with the terminator.
  return std::string(bytes, (text.size() + (with_terminator ? 1 : 0)) * sizeof(wchar_t));
}

std::string Utf16File(const std::wstring& text) { return "\xFF\xFE" + WideBytes(text, false); }

std::string Hex(unsigned long long value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

std::string Describe(HWND window) { return Hex(reinterpret_cast<UINT_PTR>(window)); }

}  // namespace kestrove::driver
