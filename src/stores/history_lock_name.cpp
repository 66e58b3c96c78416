#include "stores/history_lock_name.h"

namespace kestrove {

std::uint32_t HistoryPathHash(std::wstring_view lower_case_path) {
  constexpr std::uint32_t kOffsetBasis = 2166136261u, kPrime = 16777619u;
  std::uint32_t hash = kOffsetBasis;
  auto take = [&hash](std::uint32_t byte) {
    hash ^= byte;
    hash *= kPrime;
  };
  for (const wchar_t c : lower_case_path) {
    // Where wchar_t is 32 bits (the host), a code past U+FFFF is the two
    // units the file system's UTF-16 holds.
    const auto code = static_cast<std::uint32_t>(c);
    const auto unit = [&take](std::uint32_t u) {
      take(u & 0xFF);
      take(u >> 8);
    };
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return hash;
}

std::wstring HistoryLockName(std::wstring_view lower_case_path) {
  return L"PSReadLineHistoryFile_" + std::to_wstring(HistoryPathHash(lower_case_path));
}

}  // namespace kestrove
