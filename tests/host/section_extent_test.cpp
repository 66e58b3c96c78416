// Finding the bytes one section takes in a stored profile file, fed in pieces.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stores/section_extent.h"

namespace kestrove {
namespace {

// Feeds the file in order and stops as soon as the extent is done, as a reader of a large file
// would. substr shortens the last piece by itself.
std::optional<std::uint64_t> ExtentOf(const std::string& file, std::size_t piece) {
  SectionExtent extent("URLs");
  for (std::size_t at = 0; at < file.size() && !extent.Done(); at += piece) extent.Feed(file.substr(at, piece));
  return extent.Bytes();
}

// The count covers the lines after the head, line ends included: url1=a with CR LF is 8 bytes.
// Zero means the section was found empty, while nullopt means it was not found.
TEST(SectionExtent, CountsTheSectionsLinesInAnyPieces) {
  const std::string body = "url1=a\r\nurl2=b\r\n";
  const std::string long_head(2000, 'x');
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::uint64_t> bytes;
  };
  const Case cases[] = {
      {"only section", "[URLs]\r\n" + body, body.size()},
      {"between others", "[a]\r\nk=v\r\n[URLs]\r\n" + body + "[b]\r\nk=v\r\n", body.size()},
      {"name in other case, blanks around", "  [ urls ]  \r\n" + body, body.size()},
      {"line feeds only", "[URLs]\nurl1=a\nurl2=b\n", 14},
      {"no line end at the end", "[URLs]\r\nurl1=a", 6},
      {"ends on its head", "k=v\r\n[URLs]", 0},
      {"empty section", "[URLs]\r\n[b]\r\nk=v\r\n", 0},
      {"a blank-led head ends it", "[URLs]\r\nurl1=a\r\n \t[b]\r\n", 10},
      // Trailing bytes of double-byte characters may be "[" or "]"; only a
      // line's first byte starts a head.
      {"double-byte [ and ] inside lines", "[URLs]\r\nurl1=\x95[\x95]\r\n", 11},
      {"first of two", "[URLs]\r\nurl1=a\r\n[URLs]\r\nurl1=bb\r\n", 8},
      {"a head without ] is not the section", "[URLs\r\nurl1=a\r\n", std::nullopt},
      {"a head-like line within a line is no head", "k=[URLs]\r\nurl1=a\r\n", std::nullopt},
      {"another section only", "[URLsX]\r\nurl1=a\r\n", std::nullopt},
      {"head too long to keep", "[URLs]" + long_head + "\r\nurl1=a\r\n", std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // Pieces of 1 and 3 bytes split heads and CR LF pairs across calls, so state must carry over
    // between feeds; 4096 takes each of these files whole.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      EXPECT_EQ(ExtentOf(c.file, piece), c.bytes) << c.name << ", pieces of " << piece;
    }
  }
}

// The first byte of a line settles it: "[" ends the section before the next name is known. Bytes
// fed afterwards are ignored, so the count stays at the 8 of url1=a.
TEST(SectionExtent, IsDoneWhenTheNextHeadBegins) {
  SectionExtent extent("URLs");
  extent.Feed("[URLs]\r\nurl1=a\r\n");
  EXPECT_FALSE(extent.Done());
  extent.Feed("[");
  EXPECT_TRUE(extent.Done());
  extent.Feed("b]\r\nurl2=not counted\r\n");
  EXPECT_EQ(extent.Bytes(), 8u);
}

}  // namespace
}  // namespace kestrove
