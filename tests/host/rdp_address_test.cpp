// The connection file's address line emptied for the computers removed:
// UTF-16 LE with its mark and 8-bit files, CR LF and LF, a port, a last line
// without an end, and the files left alone.
#include "stores/rdp_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrove {
namespace {

// UTF-16 LE with the byte-order mark, as Remote Desktop Connection writes it.
RdpBytes Wide(const std::wstring& text) {
  RdpBytes bytes = {0xFF, 0xFE};
  for (wchar_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

RdpBytes Narrow(const std::string& text) { return RdpBytes(text.begin(), text.end()); }

struct Case {
  const char* name;
  RdpBytes file;
  std::vector<std::wstring> hosts;
  std::optional<RdpBytes> expected;  // nothing: the file stays as it is
};

TEST(RdpAddress, TheLineNamingAHostIsEmptiedAndEveryOtherByteKept) {
  const Case cases[] = {
      {"UTF-16, CR LF",
       Wide(L"screen mode id:i:2\r\nfull address:s:host-a\r\nusername:s:me\r\n"),
       {L"host-a"},
       Wide(L"screen mode id:i:2\r\nfull address:s:\r\nusername:s:me\r\n")},
      {"UTF-16, LF, letter case",
       Wide(L"full address:s:HOST-A.example\nusername:s:me\n"),
       {L"other", L"host-a.EXAMPLE"},
       Wide(L"full address:s:\nusername:s:me\n")},
      {"UTF-16, a host of another script",
       Wide(L"full address:s:サーバー\r\n"),
       {L"サーバー"},
       Wide(L"full address:s:\r\n")},
      {"UTF-16, no end after the last line", Wide(L"a:i:1\r\nfull address:s:host-a"), {L"host-a"},
       Wide(L"a:i:1\r\nfull address:s:")},
      {"UTF-16 with an odd last byte", [] {
         RdpBytes f = Wide(L"full address:s:host-a\r\n");
         f.push_back(0x41);
         return f;
       }(),
       {L"host-a"},
       [] {
         RdpBytes f = Wide(L"full address:s:\r\n");
         f.push_back(0x41);
         return f;
       }()},
      {"8-bit, CR LF", Narrow("full address:s:10.0.0.2\r\nusername:s:\x83\x86\x81[\x83U\r\n"), {L"10.0.0.2"},
       Narrow("full address:s:\r\nusername:s:\x83\x86\x81[\x83U\r\n")},
      {"8-bit, LF, no end after the last line", Narrow("a:i:1\nfull address:s:Host-A"), {L"host-a"},
       Narrow("a:i:1\nfull address:s:")},
      {"8-bit after a UTF-8 mark", Narrow("\xEF\xBB\xBF" "full address:s:host-a\r\n"), {L"host-a"},
       Narrow("\xEF\xBB\xBF" "full address:s:\r\n")},
      {"a port named by its entry", Wide(L"full address:s:host-a:3390\r\n"), {L"host-a:3390"},
       Wide(L"full address:s:\r\n")},
      {"two address lines, both naming hosts removed",
       Narrow("full address:s:a\r\nx:s:full address:s:a\r\nfull address:s:b\r\n"), {L"b", L"a"},
       Narrow("full address:s:\r\nx:s:full address:s:a\r\nfull address:s:\r\n")},
      // Left alone.
      {"a host with a port: the port's entry is another", Wide(L"full address:s:host-a:3390\r\n"), {L"host-a"},
       std::nullopt},
      {"a host without the port", Wide(L"full address:s:host-a\r\n"), {L"host-a:3389"}, std::nullopt},
      {"another host", Wide(L"full address:s:host-b\r\n"), {L"host-a"}, std::nullopt},
      {"no address line", Wide(L"screen mode id:i:2\r\nusername:s:host-a\r\n"), {L"host-a"}, std::nullopt},
      {"an address line empty already", Wide(L"full address:s:\r\n"), {L"host-a"}, std::nullopt},
      {"the name not at the line's start", Wide(L" full address:s:host-a\r\n"), {L"host-a"}, std::nullopt},
      {"a value with a space after it", Wide(L"full address:s:host-a \r\n"), {L"host-a"}, std::nullopt},
      {"8-bit bytes are no host of another script", Narrow("full address:s:\x83T\r\n"), {L"\x83T"}, std::nullopt},
      {"UTF-16 read as 8-bit without its mark", [] {
         RdpBytes f = Wide(L"full address:s:host-a\r\n");
         return RdpBytes(f.begin() + 2, f.end());
       }(),
       {L"host-a"}, std::nullopt},
      {"an empty file", {}, {L"host-a"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutAddressOf(c.file, c.hosts), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kestrove
