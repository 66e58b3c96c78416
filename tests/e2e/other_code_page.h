// What the suites on a system whose ANSI code page is not 932 share: a copy
// of kestro.exe in a scratch folder, no autostart value, and a history of two
// addresses. A suite adds the check of the UI language it needs.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {

class OtherCodePageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetACP(), 932u) << "this suite needs a system whose ANSI code page is not 932: "
                                 "run it in the second prefix (LANG=en_US.UTF-8)";
    dir_ = std::make_unique<ScratchDir>();
    CopyFileTo(KestroExe(), dir_->File("kestro.exe"));
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    SeedHistory({"http://www.example.jp/", "ftp://ftp.example.org/pub/"});
  }
  void TearDown() override {
    app_.reset();
    dir_.reset();
  }

  MainForm StartAndWaitForMain() {
    app_ = std::make_unique<App>(dir_->File("kestro.exe"), "");
    return MainForm(app_->WaitForWindow(ui::kMainWindowClass));
  }

  std::unique_ptr<ScratchDir> dir_;
  std::unique_ptr<App> app_;
};

}  // namespace kestrove::e2e
