// Every Windows test needs the Japanese ANSI code page: a run without it stops
// at once with this message instead of failing test by test.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

class CodePage932 : public testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "run the tests with LANG=ja_JP.UTF-8"; }
};

testing::Environment* const kCodePageCheck = testing::AddGlobalTestEnvironment(new CodePage932);

}  // namespace
