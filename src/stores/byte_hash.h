// A 64-bit hash of a stream of bytes, however it is cut into chunks: what
// tells a program whether the bytes it read of a file are still there. Eight
// bytes at a time (FNV-1a's step on a word, then a mix), so that hashing keeps
// up with reading the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrove {

class ByteHash {
 public:
  void Add(std::string_view bytes) {
    while (!bytes.empty() && filled_ != 0) TakeByte(bytes);
    while (bytes.size() >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data(), 8);
      Step(word);
      bytes.remove_prefix(8);
    }
    while (!bytes.empty()) TakeByte(bytes);
  }

  // The hash of the bytes so far; more may be added after.
  std::uint64_t Value() const {
    std::uint64_t hash = hash_ ^ (static_cast<std::uint64_t>(filled_) << 56);
    hash = (hash ^ partial_) * kPrime;
    return hash ^ (hash >> 29);
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211u;

  void Step(std::uint64_t word) {
    hash_ = (hash_ ^ word) * kPrime;
    hash_ ^= hash_ >> 31;
  }
  void TakeByte(std::string_view& bytes) {
    partial_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes.front())) << (8 * filled_);
    bytes.remove_prefix(1);
    if (++filled_ == 8) {
      Step(partial_);
      partial_ = 0;
      filled_ = 0;
    }
  }

  std::uint64_t hash_ = 14695981039346656037u;
  std::uint64_t partial_ = 0;
  unsigned filled_ = 0;
};

}  // namespace kestrove
