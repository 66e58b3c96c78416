// Text converted between encodings by the C library's iconv, for tests that
// check the program's bytes against text written in another encoding.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

namespace kestrove::test {

// `size` bytes at `text` in the encoding `from`, in the encoding `to`;
// "<no iconv>" or "<not convertible>" when iconv cannot.
inline std::string Convert(const void* text, std::size_t size, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  std::string in(static_cast<const char*>(text), size);
  std::string out(in.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t src_left = in.size(), dst_left = out.size();
  const bool ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return "<not convertible>";
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace kestrove::test
