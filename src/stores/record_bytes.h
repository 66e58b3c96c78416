// The byte work done at every record of a command history file of millions
// of them: finding the next line feed, hashing a record and comparing two.
// Written out here, a word at a time, because the C library's memchr and
// memcmp of the program's runtime may take a byte at a time, and a call per
// record costs as much as the work on a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrove::record_bytes {

inline std::uint64_t Load64(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The first '\n' in [from, end), or end.
inline const char* FindLineFeed(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  while (end - from >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, feed));
    if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
    from += 16;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  while (end - from >= 8) {
    // A byte of the word that is '\n' becomes 0; the lowest byte whose high
    // bit the subtraction then sets is the first such one.
    const std::uint64_t x = Load64(from) ^ (kOnes * '\n');
    const std::uint64_t zero = (x - kOnes) & ~x & kHighs;
    if (zero != 0) return from + __builtin_ctzll(zero) / 8;
    from += 8;
  }
  while (from < end && *from != '\n') ++from;
  return from;
}

// A 64-bit hash of the bytes, its low bits as good as its high ones.
inline std::uint64_t Hash(std::string_view bytes) {
  constexpr std::uint64_t kOdd1 = 0x9E3779B97F4A7C15ull, kOdd2 = 0xC2B2AE3D27D4EB4Full;
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  std::uint64_t a = left * kOdd1, b = kOdd2;
  // Two words a step, in two lanes that do not wait for each other.
  while (left >= 16) {
    a = (a ^ Load64(at)) * kOdd1;
    b = (b ^ Load64(at + 8)) * kOdd2;
    a ^= a >> 29;
    b ^= b >> 31;
    at += 16;
    left -= 16;
  }
  if (left >= 8) {
    a = (a ^ Load64(at)) * kOdd1;
    a ^= a >> 29;
    at += 8;
    left -= 8;
  }
  if (left > 0) {
    // The last bytes, as the last word of the record when it has one (bytes
    // hashed twice hash no worse), else one by one.
    std::uint64_t tail = 0;
    if (bytes.size() >= 8) {
      tail = Load64(bytes.data() + bytes.size() - 8);
    } else {
      for (std::size_t i = 0; i < left; ++i) tail |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    }
    b = (b ^ tail) * kOdd2;
    b ^= b >> 31;
  }
  std::uint64_t h = a ^ (b * kOdd1);
  h ^= h >> 32;
  h *= kOdd2;
  return h ^ (h >> 29);
}

// Whether the bytes are the same.
inline bool Same(std::string_view x, std::string_view y) {
  const std::size_t size = x.size();
  if (size != y.size()) return false;
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (x[i] != y[i]) return false;
    }
    return true;
  }
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    if (Load64(x.data() + at) != Load64(y.data() + at)) return false;
  }
  return Load64(x.data() + size - 8) == Load64(y.data() + size - 8);
}

}  // namespace kestrove::record_bytes
