// The running program's path, files on disk, and the system's error texts.
#include "win/module_path.h"

#include <gtest/gtest.h>

#include "win/system_error.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;

TEST(ModulePathTest, ExeNameIsThePathOfThisProgram) {
  const std::wstring exe = ExeName();
  wchar_t expected[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(nullptr, expected, MAX_PATH * 4);
  EXPECT_EQ(exe, std::wstring(expected, length));
  EXPECT_TRUE(exe.ends_with(L".exe")) << Ansi(exe);
  EXPECT_TRUE(FileExists(exe));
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
