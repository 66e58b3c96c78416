// The main window on a screen of 120 pixels per inch. The layout is made for
// 96 with a text height of 12: the font becomes 15 pixels high (12 * 120 / 96)
// and, the text height having changed, every position and size and the client
// area are scaled by 15 / 12. The prefix's density is set for the program's
// process only: Wine reads it when a process starts, so this test process
// keeps its own, and the value is put back afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;

// Where Wine keeps the density: the user's setting, and the machine's that
// stands when the user has none.
struct DpiSetting {
  HKEY root;
  const char* key;
};
const DpiSetting kDpiSettings[] = {
    {HKEY_CURRENT_USER, "Control Panel\\Desktop"},
    {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
};

int Scaled(int design) { return MulDiv(design, 15, 12); }

class MainWindowDpiTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    for (const DpiSetting& setting : kDpiSettings) {
      saved_.push_back(RegGet(setting.root, setting.key, "LogPixels"));
      RegSet(setting.root, setting.key, "LogPixels", RegValue::Dword(120));
    }
  }
  void TearDown() override {
    KestroveTest::TearDown();
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      const DpiSetting& setting = kDpiSettings[i];
      if (saved_[i]) {
        RegSet(setting.root, setting.key, "LogPixels", *saved_[i]);
      } else {
        RegDeleteValueIfAny(setting.root, setting.key, "LogPixels");
      }
    }
  }

  std::vector<std::optional<RegValue>> saved_;
};

TEST_F(MainWindowDpiTest, At120DpiFontAndLayoutScaleByTheTextHeights) {
  const MainForm form = StartAndWaitForMain();

  const RECT client = ClientRectOf(form.Hwnd());
  EXPECT_EQ(client.right, Scaled(601));   // 751
  EXPECT_EQ(client.bottom, Scaled(333));  // 416
  RECT window;
  ASSERT_TRUE(GetWindowRect(form.Hwnd(), &window));
  EXPECT_EQ(window.left, 281);  // the place on the screen stays
  EXPECT_EQ(window.top, 140);

  struct Box {
    const char* name;
    int id, parent;
    int left, top, width, height;  // at 96 pixels per inch
  };
  const Box boxes[] = {
      {"GroupBox2", id::kUrlGroup, 0, 8, 32, 585, 129},
      {"Button4", id::kAddButton, id::kUrlGroup, 464, 56, 105, 25},
      {"GroupBox1", id::kRegistryGroup, 0, 8, 168, 585, 89},
      {"Button2", id::kWriteButton, id::kRegistryGroup, 464, 16, 105, 25},
      {"CheckBox1", id::kClearAtLogOnBox, id::kOptionGroup, 16, 16, 561, 17},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const RECT r = RectIn(b.parent ? form.Item(b.parent) : form.Hwnd(), form.Item(b.id));
    EXPECT_EQ(r.left, Scaled(b.left));
    EXPECT_EQ(r.top, Scaled(b.top));
    EXPECT_EQ(r.right - r.left, Scaled(b.width));
    EXPECT_EQ(r.bottom - r.top, Scaled(b.height));
  }

  // The labels size themselves to their text: the font is 15 pixels high,
  // so the longest label is wider than its text at 12 pixels could make it.
  const RECT label = RectIn(form.Item(id::kUrlGroup), form.Item(id::kDeleteLabel));
  const SIZE at15 = TextExtent(Utf8FromCp932(text::kLabelDeleteHelp.japanese), 15);
  const SIZE at12 = TextExtent(Utf8FromCp932(text::kLabelDeleteHelp.japanese), 12);
  EXPECT_GE(label.right - label.left, at15.cx);
  EXPECT_GE(label.bottom - label.top, at15.cy);
  EXPECT_GT(at15.cx, at12.cx + 50);  // the two are told apart
}

}  // namespace
}  // namespace kestrove::e2e
