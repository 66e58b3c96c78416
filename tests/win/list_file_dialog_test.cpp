// The list-file dialogs' settings in the system's form.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/texts.h"
#include "toolkit/file_dialog.h"

namespace kestrove::win {
namespace {

using namespace std::string_literals;

TEST(FileDialogSettings, FilterBecomesZeroSeparatedPairs) {
  EXPECT_EQ(SystemFilter(FromCp932(text::kListFileFilter.japanese)),
            L"URL List (*.ul)\0*.ul\0すべてのファイル (*.*)\0*.*\0\0"s);
  // Only "|" itself separates; the full-width vertical line is a character.
  EXPECT_EQ(SystemFilter(L"a\uFF5C|*.a"), L"a\uFF5C\0*.a\0\0"s);
  EXPECT_EQ(SystemFilter(L""), L"\0\0"s);
}

TEST(FileDialogSettings, DefaultExtensionLosesItsWildcardAndDot) {
  EXPECT_EQ(SystemDefaultExt(FromCp932(text::kListFileDefaultExt.japanese)), L"ul");
  EXPECT_EQ(SystemDefaultExt(L".ul"), L"ul");
  EXPECT_EQ(SystemDefaultExt(L"ul"), L"ul");
  EXPECT_EQ(SystemDefaultExt(L""), L"");
}

}  // namespace
}  // namespace kestrove::win
