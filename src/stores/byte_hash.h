// A 64-bit hash of a stream of bytes, however it is cut into chunks: what
// tells a program whether the bytes it read of a file are still there. The
// bytes go in blocks of 32, each of its four words into a lane of its own
// (FNV-1a's step on a word, then a mix), so that the lanes' multiplications
// overlap and hashing keeps up with reading the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrove {

class ByteHash {
 public:
  void Add(std::string_view bytes) {
    size_ += bytes.size();
    if (filled_ != 0) {
      const std::size_t take = bytes.size() < kBlock - filled_ ? bytes.size() : kBlock - filled_;
      std::memcpy(block_ + filled_, bytes.data(), take);
      filled_ += take;
      bytes.remove_prefix(take);
      if (filled_ < kBlock) return;
      Step(block_);
      filled_ = 0;
    }
    // The lanes in locals, so that they stay in registers.
    std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    const char* at = bytes.data();
    for (const char* const end = at + bytes.size() / kBlock * kBlock; at != end; at += kBlock) {
      a = Mixed(a, Load(at));
      b = Mixed(b, Load(at + 8));
      c = Mixed(c, Load(at + 16));
      d = Mixed(d, Load(at + 24));
    }
    lanes_[0] = a;
    lanes_[1] = b;
    lanes_[2] = c;
    lanes_[3] = d;
    bytes.remove_prefix(static_cast<std::size_t>(at - bytes.data()));
    std::memcpy(block_, bytes.data(), bytes.size());
    filled_ = bytes.size();
  }

  // The hash of the bytes so far; more may be added after.
  std::uint64_t Value() const {
    std::uint64_t hash = kBasis;
    for (const std::uint64_t lane : lanes_) hash = Mixed(hash, lane);
    // The bytes of the block not yet full, a word at a time, the last one
    // filled up with zeros; the count of bytes tells them from zeros.
    for (std::size_t at = 0; at < filled_; at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, block_ + at, filled_ - at < 8 ? filled_ - at : 8);
      hash = Mixed(hash, word);
    }
    hash = Mixed(hash, size_);
    return hash ^ (hash >> 29);
  }

 private:
  static constexpr std::size_t kBlock = 32;
  static constexpr std::uint64_t kPrime = 1099511628211u;
  static constexpr std::uint64_t kBasis = 14695981039346656037u;

  static std::uint64_t Mixed(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * kPrime;
    return hash ^ (hash >> 31);
  }
  static std::uint64_t Load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  void Step(const char* block) {
    for (std::size_t lane = 0; lane < 4; ++lane) lanes_[lane] = Mixed(lanes_[lane], Load(block + 8 * lane));
  }

  std::uint64_t lanes_[4] = {kBasis, kBasis ^ 1, kBasis ^ 2, kBasis ^ 3};
  std::uint64_t size_ = 0;
  char block_[kBlock] = {};
  std::size_t filled_ = 0;
};

}  // namespace kestrove
