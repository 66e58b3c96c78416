// The wait pointer shown around the commands that read or write the history
// or a list file, and put back also when such a command fails.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "toolkit/wait_cursor.h"

namespace kestrove {
namespace {

TEST(WaitCursorTest, ShowsTheWaitPointerAndPutsBackThePreviousOneAlsoOnAnError) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(arrow);
  try {
    win::WaitCursor wait;
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    throw std::runtime_error("the command failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
}  // namespace kestrove
