/*
 * Decodes code page 932 bytes into wide text, through the Windows API there and through iconv
 * elsewhere.
 */
#include "core/cp932.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace kestrove {

#ifdef _WIN32

std::wstring FromCp932(std::string_view text) {
  if (text.empty()) return {};
  constexpr UINT kCodePage932 = 932;
  const int length = static_cast<int>(text.size());
  // With no output buffer this call only measures. The explicit input length means no NUL is
  // counted, so the string gets exactly the decoded size.
  const int size = MultiByteToWideChar(kCodePage932, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(kCodePage932, 0, text.data(), length, wide.data(), size);
  return wide;
}

#else

// The host build (tests only) decodes with the C library's table of the same
// code page.
std::wstring FromCp932(std::string_view text) {
  std::wstring wide;
  iconv_t cd = iconv_open("WCHAR_T", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return wide;
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  while (in_left > 0) {
    wchar_t buffer[256];
    char* out = reinterpret_cast<char*>(buffer);
    std::size_t out_left = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &in_left, &out, &out_left);
    wide.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(out) - buffer));
    // E2BIG only says the 256-character buffer is full, and the loop goes on from where iconv
    // stopped. Any other failure, a lone lead byte at the end included, costs one byte, so the
    // loop always advances.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      wide.push_back(L'\xFFFD');
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return wide;
}

#endif

}  // namespace kestrove
