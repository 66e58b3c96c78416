// Remote Desktop's connection file on disk: read whole, byte for byte; no
// file is no error and a folder in its place one; replaced as list files
// are, its hidden attribute kept and no copy left beside it.
#include "adapters/rdp_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "adapters/file_replacement.h"
#include "support/files.h"
#include "support/text.h"

namespace kestrove::win {
namespace {

using namespace driver;

RdpBytes Bytes(const std::string& text) { return RdpBytes(text.begin(), text.end()); }

TEST(SystemRdpFileTest, ReadWholeAndNothingWhenMissing) {
  const ScratchDir scratch;
  SystemRdpFile file;
  const std::string text = Utf16File(L"full address:s:host-a\r\n") + std::string("\0\xFF", 2);
  WriteFileBytes(scratch.File("Default.rdp"), text);
  std::optional<RdpBytes> bytes = RdpBytes{1};
  ASSERT_TRUE(file.Read(Utf16(scratch.File("Default.rdp")), bytes));
  EXPECT_EQ(bytes, Bytes(text));

  for (const char* missing : {"missing.rdp", "no folder\\Default.rdp"}) {
    bytes = RdpBytes{1};
    EXPECT_TRUE(file.Read(Utf16(scratch.File(missing)), bytes)) << missing;
    EXPECT_EQ(bytes, std::nullopt) << missing;
  }
  CreateFolder(scratch.File("folder.rdp"));
  EXPECT_FALSE(file.Read(Utf16(scratch.File("folder.rdp")), bytes));
  RemoveFolder(scratch.File("folder.rdp"));
}

TEST(SystemRdpFileTest, ReplacedWithItsHiddenAttributeAndNoCopyLeft) {
  const ScratchDir scratch;
  SystemRdpFile file;
  const std::wstring path = Utf16(scratch.File("Default.rdp"));
  WriteFileBytes(Utf8(path), "full address:s:host-a\r\nusername:s:me\r\n");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const RdpBytes shorter = Bytes("full address:s:\r\nusername:s:me\r\n");
  ASSERT_TRUE(file.Replace(path, shorter));
  EXPECT_EQ(ReadFileBytes(Utf8(path)), std::string(shorter.begin(), shorter.end()));
  // The system may add the archive bit to a file just written.
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & ~DWORD{FILE_ATTRIBUTE_ARCHIVE}, DWORD{FILE_ATTRIBUTE_HIDDEN});
  EXPECT_FALSE(FileExists(Utf8(path) + Utf8(kCopySuffix)));
}

// A folder in the file's place cannot be replaced: it stays, and so does
// nothing of the copy.
TEST(SystemRdpFileTest, AFileThatCannotBeReplacedStaysAsItWas) {
  const ScratchDir scratch;
  SystemRdpFile file;
  const std::wstring path = Utf16(scratch.File("Default.rdp"));
  CreateFolder(Utf8(path));
  EXPECT_FALSE(file.Replace(path, Bytes("full address:s:\r\n")));
  EXPECT_FALSE(FileExists(Utf8(path)));
  EXPECT_FALSE(FileExists(Utf8(path) + Utf8(kCopySuffix)));
  RemoveFolder(Utf8(path));
}

}  // namespace
}  // namespace kestrove::win
