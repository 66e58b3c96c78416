// The Run box's trailing "\1": taken off as a command is read, and put back
// as it is written, only where it was and on every entry new to the list.
#include "stores/backslash_one_suffix.h"

#include <gtest/gtest.h>

namespace kestrove {
namespace {

TEST(BackslashOneSuffix, OneTrailingBackslashOneIsTakenOffAndPutBack) {
  struct Case {
    const wchar_t* stored;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {L"notepad\\1", L"notepad"},
      {L"notepad", L"notepad"},
      {L"cmd\\1\\1", L"cmd\\1"},            // only one taken off
      {L"C:\\Windows\\1", L"C:\\Windows"},  // the same two characters ending a path
      {L"C:\\1\\x", L"C:\\1\\x"},           // not at the end
      {L"calc/1", L"calc/1"},
      {L"calc\\2", L"calc\\2"},
      {L"\\1", L""},
      {L"1", L"1"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    BackslashOneSuffixes suffixes;
    EXPECT_EQ(suffixes.Read(c.stored), c.shown) << c.stored;
    EXPECT_EQ(suffixes.Stored(c.shown), c.stored) << c.stored;
  }
}

TEST(BackslashOneSuffix, NewEntriesGetTheSuffix) {
  BackslashOneSuffixes suffixes;
  suffixes.Read(L"plain");
  suffixes.Read(L"marked\\1");
  EXPECT_EQ(suffixes.Stored(L"added"), L"added\\1");
  EXPECT_EQ(suffixes.Stored(L"plain"), L"plain");
  EXPECT_EQ(suffixes.Stored(L"marked"), L"marked\\1");
}

TEST(BackslashOneSuffix, TheFirstReadingOfATextDecides) {
  BackslashOneSuffixes suffixes;
  suffixes.Read(L"cmd");
  suffixes.Read(L"cmd\\1");
  suffixes.Read(L"ping\\1");
  suffixes.Read(L"ping");
  EXPECT_EQ(suffixes.Stored(L"cmd"), L"cmd");
  EXPECT_EQ(suffixes.Stored(L"ping"), L"ping\\1");
}

TEST(BackslashOneSuffix, AForgottenEntryIsNewWhenListedAgain) {
  BackslashOneSuffixes suffixes;
  suffixes.Read(L"one");
  suffixes.Read(L"two");
  suffixes.Forget(L"one");
  EXPECT_EQ(suffixes.Stored(L"one"), L"one\\1");
  EXPECT_EQ(suffixes.Stored(L"two"), L"two");
  suffixes.ForgetAll();
  EXPECT_EQ(suffixes.Stored(L"two"), L"two\\1");
}

}  // namespace
}  // namespace kestrove
