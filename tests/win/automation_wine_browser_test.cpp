// The about window's link against Wine's own browser object, which starts
// iexplore.exe. Wine 8 answers the "StatusBar" and "ToolBar" puts with
// DISP_E_EXCEPTION (E_NOTIMPL, no description). Run on demand only, as it
// checks Wine rather than the program: KESTROVE_WINE_BROWSER=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "automation_registry.h"
#include "core/cp932.h"
#include "ui/control_ids.h"
#include "ui/about_window.h"
#include "win/application.h"
#include "win/com_apartment.h"
#include "win/ole_error.h"

namespace kestrove::test {
namespace {

TEST(WineBrowserTest, FailedClickKeepsTheBrowserForTheNextClick) {
  if (!std::getenv("KESTROVE_WINE_BROWSER")) GTEST_SKIP() << "set KESTROVE_WINE_BROWSER=1 to run";
  RestoreSavedProgId();  // Wine's own registration
  win::ComApartment apartment;
  ASSERT_TRUE(SUCCEEDED(apartment.result()));
  win::Application application(FromCp932(ui::kApplicationClass));
  auto form = std::make_unique<ui::AboutWindow>(ui::MakerInfo{"maker", "about:blank"});

  // Created, "MenuBar" put, then "StatusBar" refused.
  try {
    form->OnHomePageClick();
    ADD_FAILURE() << "no error";
  } catch (const win::OleException& error) {
    EXPECT_EQ(error.ErrorCode(), E_NOTIMPL);
    EXPECT_EQ(error.Message(), L"未実装です。");
  }
  // The same (invisible) browser navigates; nothing is prepared again.
  EXPECT_NO_THROW(form->OnHomePageClick());
  form.reset();
}

}  // namespace
}  // namespace kestrove::test
