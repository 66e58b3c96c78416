// The end-to-end tests' view of kestro.exe: its main window by control
// identifier, and the fixture that runs a fresh copy of the program. The
// driver they build on is in tests/support; its names are used here unqualified.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/controls.h"
#include "support/files.h"
#include "support/fonts.h"
#include "support/keyboard.h"
#include "support/menus.h"
#include "support/message_boxes.h"
#include "support/process.h"
#include "support/registry.h"
#include "support/text.h"
#include "support/waiting.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {

using namespace ::kestrove::driver;

// The main window of a running kestro.exe and its controls by identifier.
class MainForm {
 public:
  explicit MainForm(HWND form) : hwnd_(form) {}
  HWND Hwnd() const { return hwnd_; }
  HWND Item(int id) const { return Control(hwnd_, id); }

  std::string Caption() const { return WindowText(hwnd_); }
  std::string Status() const;                   // status line
  std::vector<std::string> Urls() const;        // address box list
  std::string EditText() const;                 // address box edit text
  int Selection() const;                        // address box selected index
  bool OptionChecked() const;                   // the option's check box

  void ClickButton(int id) const { Click(Item(id)); }
  void SetEditText(const std::string& text) const;
  void SelectUrl(int index) const;

  // Waits until the status line reads `status`; throws naming the last text.
  void WaitForStatus(const std::string& status, DWORD timeout_ms = kTimeoutMs) const;
  void WaitForCaption(const std::string& caption, DWORD timeout_ms = kTimeoutMs) const;

 private:
  HWND hwnd_;
};

// Base of the end-to-end tests. Before each test: asserts the ANSI code page
// 932, makes a scratch folder holding a copy of kestro.exe (so its settings
// file is the test's own), deletes the key of every history of the kinds
// table and the machine's autostart value, and moves the user's Documents
// folder into the scratch folder (DocumentsFolder()). Start() runs that copy;
// the app is killed after the test, and Documents is put back.
class KestroveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the copy with `args` in `current_dir` (default: its own folder).
  App& Start(const std::string& args = "", const std::string& current_dir = "");
  // Starts and waits for the main window.
  MainForm StartAndWaitForMain(const std::string& args = "");

  std::string ExePath() const { return dir_->File("kestro.exe"); }
  std::string ExeFolder() const { return dir_->Path(); }
  // The user's Documents folder while the test runs (where Remote Desktop
  // Connection keeps Default.rdp): in the scratch folder, not made, so that
  // no test reaches the prefix's own, a link to the Linux home folder.
  std::string DocumentsFolder() const { return dir_->File("Documents"); }
  App& app() { return *app_; }

  std::unique_ptr<ScratchDir> dir_;
  std::unique_ptr<App> app_;

 private:
  bool documents_moved_ = false;
  std::optional<RegValue> documents_;  // the prefix's own setting, put back after the test
};

}  // namespace kestrove::e2e
