// The running program's path, files on disk, and the system's error texts.
#include "win/module_path.h"

#include <gtest/gtest.h>

#include "win/system_error.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;

// The file at that path is the one this program was loaded from: its PE file
// header (machine, section count, link time) and the start of its optional
// header (code and data sizes, entry point) are the ones in memory, which
// the loader does not change.
TEST(ModulePathTest, ExeNameIsTheFileThisProgramWasLoadedFrom) {
  const std::wstring exe = ExeName();
  ASSERT_TRUE(exe.ends_with(L".exe")) << Ansi(exe);
  ASSERT_TRUE(FileExists(exe)) << Ansi(exe);
  const auto* image = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
  const auto lfanew = reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew;
  const std::size_t size = sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) + 20;  // up to AddressOfEntryPoint
  const std::string file = ReadFileBytes(exe);
  ASSERT_GE(file.size(), static_cast<std::size_t>(lfanew) + size);
  EXPECT_EQ(file.substr(static_cast<std::size_t>(lfanew), size), std::string(image + lfanew, size));
}

TEST(ModulePathTest, FileExistsOnlyForFilesWhateverTheirNames) {
  const std::wstring folder = ScratchFolder(L"paths") + FreshName(L"\uD55C\uAD6D Jos\u00E9 \U0001F600") + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << Ansi(folder);
  const std::wstring file = folder + L"readme \u00E9.html";
  WriteFileBytes(file, "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder));
  EXPECT_FALSE(FileExists(folder + L"missing.html"));
  // The name the code page gives the path is another path.
  EXPECT_FALSE(FileExists(Widen(Ansi(file))));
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
