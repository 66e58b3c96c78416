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
#include "ui/control_ids.h"
#include "ui/unit2.h"
#include "win/application.h"
#include "win/com_on_demand.h"
#include "win/ole_error.h"

namespace kestrove::test {
namespace {

void OnOwnThread(const std::function<void()>& body) { std::thread(body).join(); }

// The calling thread's apartment: APTTYPE_STA, APTTYPE_MTA, or -1 without COM.
int Apartment() {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  return CoGetApartmentType(&type, &qualifier) == S_OK ? static_cast<int>(type) : -1;
}

TEST(ComOnDemandTest, NothingUntilAskedThenOneApartmentUntilTheOwnerGoes) {
  OnOwnThread([] {
    {
      win::ComOnDemand com;
      EXPECT_EQ(Apartment(), -1) << "initialised before it was asked for";
      EXPECT_EQ(com.Ensure(), S_OK);
      EXPECT_EQ(Apartment(), APTTYPE_STA);
      EXPECT_EQ(com.Ensure(), S_OK);
    }
    EXPECT_EQ(Apartment(), -1) << "not released, or released once too few times";
  });
}

TEST(ComOnDemandTest, BalancesAnApartmentTheThreadAlreadyHad) {
  OnOwnThread([] {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
      win::ComOnDemand com;
      EXPECT_EQ(com.Ensure(), S_FALSE);
    }
    EXPECT_EQ(Apartment(), APTTYPE_STA) << "released the thread's own initialisation";
    CoUninitialize();
    EXPECT_EQ(Apartment(), -1);
  });
}

TEST(ComOnDemandTest, FailureIsAnsweredReleasesNothingAndIsTriedAgain) {
  OnOwnThread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    win::ComOnDemand com;
    EXPECT_EQ(com.Ensure(), RPC_E_CHANGED_MODE);
    CoUninitialize();
    EXPECT_EQ(Apartment(), -1) << "the failed initialisation was released";
    EXPECT_EQ(com.Ensure(), S_OK);
    EXPECT_EQ(Apartment(), APTTYPE_STA);
  });
}

// The link initialises COM before it makes the browser's object: when that
// fails (the thread is in another kind of apartment), the click shows the
// failure as it shows a failed creation of the object, makes nothing, and the
// next click tries again.
TEST(ComOnDemandTest, LinkReportsAFailedInitialisationAndTriesAgain) {
  OnOwnThread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    auto application = std::make_unique<win::TApplication>(FromCp932(ui::kApplicationClass));
    auto form = std::make_unique<ui::TForm2>(ui::MakerInfo{"maker", "http://a.example/"});
    form->HandleNeeded();
    auto recorder = std::make_unique<AutomationRecorder>();
    {
      ProgIdRedirect redirect(kRecorderClassIdText);
      try {
        form->Label3Click();
        ADD_FAILURE() << "no error";
      } catch (const win::EOleSysError& error) {  // what the standard error box shows
        EXPECT_EQ(error.ErrorCode(), RPC_E_CHANGED_MODE);
        EXPECT_EQ(error.Message(), win::OleSysErrorMessage(RPC_E_CHANGED_MODE));
        EXPECT_FALSE(error.Message().empty());
      }
      EXPECT_EQ(recorder->log, std::vector<std::string>{});

      recorder.reset();
      CoUninitialize();
      ASSERT_EQ(CoInitialize(nullptr), S_OK);  // the recorder needs COM before the click
      recorder = std::make_unique<AutomationRecorder>();
      form->Label3Click();
      ASSERT_FALSE(recorder->log.empty());
      EXPECT_EQ(recorder->log.front(), "CreateInstance outer=no iid=IDispatch");
      EXPECT_EQ(recorder->log.back(), "release 1");
    }
    recorder.reset();
    form.reset();
    application.reset();
    EXPECT_EQ(Apartment(), APTTYPE_STA) << "the application released the test's own initialisation";
    CoUninitialize();
  });
}

}  // namespace
}  // namespace kestrove::test
