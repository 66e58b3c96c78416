// The running program's path, files on disk, and the system's error texts.
#include "adapters/module_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/files.h"
#include "support/text.h"
#include "win/system_error.h"

namespace kestrove::win {
namespace {

using namespace driver;

// The file at that path is the one this program was loaded from: its PE file
// header (machine, section count, link time) and the start of its optional
// header (code and data sizes, entry point) are the ones in memory, which
// the loader does not change.
TEST(ModulePathTest, ExeNameIsTheFileThisProgramWasLoadedFrom) {
  const std::wstring exe = ExeName();
  ASSERT_TRUE(exe.ends_with(L".exe")) << Utf8(exe);
  ASSERT_TRUE(FileExists(exe)) << Utf8(exe);
  const auto* image = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
  const auto lfanew = reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew;
  const std::size_t size = sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) + 20;  // up to AddressOfEntryPoint
  const std::optional<std::string> file = ReadFileBytes(Utf8(exe));
  ASSERT_TRUE(file.has_value()) << Utf8(exe);
  ASSERT_GE(file->size(), static_cast<std::size_t>(lfanew) + size);
  EXPECT_EQ(file->substr(static_cast<std::size_t>(lfanew), size), std::string(image + lfanew, size));
}

TEST(ModulePathTest, FileExistsOnlyForFilesWhateverTheirNames) {
  const ScratchDir scratch;
  const std::wstring folder = Utf16(scratch.File(Utf8(L"\uD55C\uAD6D Jos\u00E9 \U0001F600"))) + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << Utf8(folder);
  const std::wstring file = folder + L"readme \u00E9.html";
  WriteFileBytes(Utf8(file), "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder));
  EXPECT_FALSE(FileExists(folder + L"missing.html"));
  // The name the code page gives the path is another path.
  EXPECT_FALSE(FileExists(FromAnsiBytes(AnsiBytes(file))));
}

TEST(SystemErrorTest, TheSystemsTextWithoutItsLineBreakOrTheNumber) {
  const std::wstring text = SystemErrorMessage(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), L'\n');
  EXPECT_NE(text.back(), L'\r');
  EXPECT_NE(text.back(), L' ');
  EXPECT_NE(text, L"2");
  EXPECT_EQ(SystemErrorMessage(0x2000FFFF), L"536936447");
}

}  // namespace
}  // namespace kestrove::win
