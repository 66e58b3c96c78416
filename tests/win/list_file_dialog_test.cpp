// The list-file dialogs' settings in the system's form.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "win/file_dialog.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace std::string_literals;

TEST(FileDialogSettings, FilterBecomesZeroSeparatedPairs) {
  EXPECT_EQ(SystemFilter(text::kListFileFilter),
            "URL List (*.ul)\0*.ul\0\x82\xB7\x82\xD7\x82\xC4\x82\xCC\x83t\x83@\x83""C\x83\x8B (*.*)\0*.*\0\0"s);
  // 0x81 0x7C is one character whose second byte is the value of "|".
  EXPECT_EQ(SystemFilter("a\x81\x7C|*.a"), "a\x81\x7C\0*.a\0\0"s);
  EXPECT_EQ(SystemFilter(""), "\0\0"s);
}

TEST(FileDialogSettings, DefaultExtensionLosesItsWildcardAndDot) {
  EXPECT_EQ(SystemDefaultExt(text::kListFileDefaultExt), "ul");
  EXPECT_EQ(SystemDefaultExt(".ul"), "ul");
  EXPECT_EQ(SystemDefaultExt("ul"), "ul");
  EXPECT_EQ(SystemDefaultExt(""), "");
}

}  // namespace
}  // namespace kestrove::win
