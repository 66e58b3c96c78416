// COM initialised when first needed: the owner's own answers, and the about
// window's link when the initialisation fails. Each test runs on a thread of
// its own, so that it starts with no COM and leaves none behind.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "automation_recorder.h"
#include "automation_registry.h"
#include "core/cp932.h"
#include "core/names.h"
#include "ui/control_ids.h"
#include "ui/about_window.h"
#include "toolkit/application.h"
#include "win/com_on_demand.h"
#include "automation/ole_error.h"

namespace kestrove::test {
namespace {

void OnOwnThread(const std::function<void()>& body) { std::thread(body).join(); }

enum class Kind { kNone, kSingleThreaded, kMultithreaded };

// The calling thread's apartment. The first single-threaded apartment of the
// process is its main one (APTTYPE_MAINSTA): a single-threaded one all the same.
Kind Apartment() {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  if (CoGetApartmentType(&type, &qualifier) != S_OK) return Kind::kNone;
  return type == APTTYPE_STA || type == APTTYPE_MAINSTA ? Kind::kSingleThreaded : Kind::kMultithreaded;
}

TEST(ComOnDemandTest, NothingUntilAskedThenOneApartmentUntilTheOwnerGoes) {
  OnOwnThread([] {
    {
      win::ComOnDemand com;
      EXPECT_EQ(Apartment(), Kind::kNone) << "initialised before it was asked for";
      EXPECT_EQ(com.Ensure(), S_OK);
      EXPECT_EQ(Apartment(), Kind::kSingleThreaded);
      EXPECT_EQ(com.Ensure(), S_OK);
    }
    EXPECT_EQ(Apartment(), Kind::kNone) << "not released, or released once too few times";
  });
}

TEST(ComOnDemandTest, BalancesAnApartmentTheThreadAlreadyHad) {
  OnOwnThread([] {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
      win::ComOnDemand com;
      EXPECT_EQ(com.Ensure(), S_FALSE);
    }
    EXPECT_EQ(Apartment(), Kind::kSingleThreaded) << "released the thread's own initialisation";
    CoUninitialize();
    EXPECT_EQ(Apartment(), Kind::kNone);
  });
}

TEST(ComOnDemandTest, FailureIsAnsweredReleasesNothingAndIsTriedAgain) {
  OnOwnThread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    win::ComOnDemand com;
    EXPECT_EQ(com.Ensure(), RPC_E_CHANGED_MODE);
    CoUninitialize();
    EXPECT_EQ(Apartment(), Kind::kNone) << "the failed initialisation was released";
    EXPECT_EQ(com.Ensure(), S_OK);
    EXPECT_EQ(Apartment(), Kind::kSingleThreaded);
  });
}

// The link initialises COM before it makes the browser's object: when that
// fails (the thread is in another kind of apartment), the click shows the
// failure as it shows a failed creation of the object, makes nothing, and the
// next click tries again.
TEST(ComOnDemandTest, LinkReportsAFailedInitialisationAndTriesAgain) {
  OnOwnThread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    auto application = std::make_unique<win::Application>(FromCp932(ui::kApplicationClass), name::kMainIcon);
    auto form = std::make_unique<ui::AboutWindow>(ui::MakerInfo{"maker", "http://a.example/"});
    form->HandleNeeded();
    auto recorder = std::make_unique<AutomationRecorder>();
    {
      ProgIdRedirect redirect(kRecorderClassIdText);
      try {
        form->OnHomePageClick();
        ADD_FAILURE() << "no error";
      } catch (const win::OleSysError& error) {  // what the standard error box shows
        EXPECT_EQ(error.ErrorCode(), RPC_E_CHANGED_MODE);
        // Wine's system table has no text for the code: the program's own.
        EXPECT_EQ(error.Message(), L"OLE エラー 80010106");
      }
      EXPECT_EQ(recorder->log, std::vector<std::string>{});

      recorder.reset();
      CoUninitialize();
      ASSERT_EQ(CoInitialize(nullptr), S_OK);  // the recorder needs COM before the click
      recorder = std::make_unique<AutomationRecorder>();
      form->OnHomePageClick();
      ASSERT_FALSE(recorder->log.empty());
      EXPECT_EQ(recorder->log.front(), "CreateInstance outer=no iid=IDispatch");
      EXPECT_EQ(recorder->log.back(), "release 1");
    }
    recorder.reset();
    form.reset();
    application.reset();
    EXPECT_EQ(Apartment(), Kind::kSingleThreaded) << "the application released the test's own initialisation";
    CoUninitialize();
  });
}

}  // namespace
}  // namespace kestrove::test
