// The main window's address box draws itself again after a batch update of
// its list. A batch switches the box's drawing off (WM_SETREDRAW) while it
// adds the entries and must switch it back on: otherwise the box is never
// painted again, although its window still exists. The box's own state is
// not readable (the combo box keeps it inside), so the test watches the
// messages the box receives.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/names.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "toolkit/application.h"
#include "adapters/profile_file.h"
#include "adapters/registry.h"
#include "toolkit/window.h"

namespace kestrove {
namespace {

// What the box was told while a batch ran.
struct RedrawLog {
  bool drawing = true;  // after the last WM_SETREDRAW
  int switched_off = 0;
  int added = 0;
  int added_while_drawing = 0;
};

LRESULT CALLBACK RecordRedraw(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR log_param) {
  auto& log = *reinterpret_cast<RedrawLog*>(log_param);
  if (message == WM_SETREDRAW) {
    log.drawing = wparam != FALSE;
    if (!log.drawing) ++log.switched_off;
  } else if (message == CB_ADDSTRING) {
    ++log.added;
    if (log.drawing) ++log.added_while_drawing;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

class ComboRedrawTest : public testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<win::Application>(FromCp932(ui::kApplicationClass), name::kMainIcon);
    // The window's constructor only lays out its controls: no command runs,
    // so the stores behind the environment are never used.
    form_ = std::make_unique<ui::MainWindow>(environment_);
    box_ = win::FindChild(form_->Handle(), ui::id::kAddressBox);
    ASSERT_NE(box_, nullptr);
    ASSERT_TRUE(SetWindowSubclass(box_, &RecordRedraw, 1, reinterpret_cast<DWORD_PTR>(&log_)));
  }
  void TearDown() override {
    form_.reset();
    application_.reset();
  }

  win::SystemRegistryFactory registry_;
  win::SystemProfileFactory profiles_;
  CommandEnvironment environment_{
      registry_,
      profiles_,
      [] { return std::wstring(); },
      [] { return std::vector<std::wstring>(); },
      [] { return std::wstring(L"."); },
      [] { return std::uint64_t{0}; },
  };
  std::unique_ptr<win::Application> application_;
  std::unique_ptr<ui::MainWindow> form_;
  HWND box_ = nullptr;
  RedrawLog log_;
};

TEST_F(ComboRedrawTest, DrawsAgainAfterEveryBatch) {
  const std::vector<std::wstring> entries = {L"http://a.example/", L"http://b.example/"};
  struct Case {
    const char* name;
    void (*update)(ui::MainWindow& form, const std::vector<std::wstring>& entries);
    int added;
  };
  const Case cases[] = {
      {"Replace with nothing", [](ui::MainWindow& form, const std::vector<std::wstring>&) { form.Replace({}); }, 0},
      {"Replace", [](ui::MainWindow& form, const std::vector<std::wstring>& e) { form.Replace(e); }, 2},
      {"Append", [](ui::MainWindow& form, const std::vector<std::wstring>& e) { form.Append(e); }, 2},
  };
  for (const Case& c : cases) {
    log_ = RedrawLog{};
    c.update(*form_, entries);
    EXPECT_EQ(log_.added, c.added) << c.name;
    EXPECT_EQ(log_.switched_off, 1) << c.name;
    EXPECT_EQ(log_.added_while_drawing, 0) << c.name << ": entries added while the box draws";
    EXPECT_TRUE(log_.drawing) << c.name << ": drawing not switched back on";
  }
  EXPECT_EQ(form_->Items(), (std::vector<std::wstring>{entries[0], entries[1], entries[0], entries[1]}));
}

}  // namespace
}  // namespace kestrove
