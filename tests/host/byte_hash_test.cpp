// The stream hash that tells whether a file still begins with the bytes read.
#include "stores/byte_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrove {
namespace {

std::uint64_t HashInCuts(const std::string& bytes, std::size_t cut) {
  ByteHash hash;
  for (std::size_t at = 0; at < bytes.size(); at += cut) hash.Add(std::string_view(bytes).substr(at, cut));
  return hash.Value();
}

TEST(ByteHash, IsTheSameHoweverTheBytesAreCut) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 7 + i / 13));
  for (const std::size_t length : {0, 1, 7, 8, 31, 32, 33, 100, 1000}) {
    const std::string prefix = bytes.substr(0, length);
    const std::uint64_t whole = HashInCuts(prefix, 1000);
    for (const std::size_t cut : {1, 3, 8, 31, 32, 33, 64}) {
      EXPECT_EQ(HashInCuts(prefix, cut), whole) << "length " << length << ", cut " << cut;
    }
  }
}

// A byte changed anywhere, zeros appended, or the bytes cut short: the
// changes a file's first bytes may see.
TEST(ByteHash, TellsChangedBytesAndLengths) {
  std::string bytes(100, 'a');
  const std::uint64_t whole = HashInCuts(bytes, 100);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = 'b';
    EXPECT_NE(HashInCuts(changed, 100), whole) << "byte " << at;
  }
  EXPECT_NE(HashInCuts(bytes + std::string(1, '\0'), 100), whole);
  EXPECT_NE(HashInCuts(bytes + std::string(32, '\0'), 100), whole);
  EXPECT_NE(HashInCuts(bytes.substr(0, 99), 100), whole);
  EXPECT_NE(HashInCuts(std::string(), 1), HashInCuts(std::string(1, '\0'), 1));
}

}  // namespace
}  // namespace kestrove
