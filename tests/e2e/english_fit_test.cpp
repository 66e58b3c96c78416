// Every English text fits its control, at 96 and at 120 pixels per inch. The
// controls are measured inside the running program (tests/e2e/control_reader):
// each text with the font its control draws with, against the control's
// rectangle, so the check holds whatever way the layout is written. The
// layout's font is the system's message font face at the window font's height
// (12 pixels at 96 pixels per inch, scaled as the layout is). Runs in the
// second Wine prefix only (scripts/test-one.sh e2e_tests 'OtherCodePage*').
#include <gtest/gtest.h>

#include <windows.h>

#include <iostream>
#include <map>
#include <memory>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kestro_test.h"
#include "measured_controls.h"
#include "stores/history_kinds.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;

// The family of the font Wine draws the message font face with, at the
// layout's height: what the prefix replaces the face by, when it does.
std::string DrawnFamily(const std::string& face) {
  LOGFONTW wanted{};
  wanted.lfHeight = -12;
  const std::wstring wide = Utf16(face);
  wcsncpy(wanted.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&wanted);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::string family = "<none>";
  if (const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr); size > 0) {
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, metrics)) {
      family = Utf8(reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<std::uintptr_t>(
                                                                         metrics->otmpFamilyName)));
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return family;
}

std::string MessageFontFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return "<unknown>";
  return Utf8(metrics.lfMessageFont.lfFaceName);
}

struct DpiSetting {
  HKEY root;
  const char* key;
};
const DpiSetting kDpiSettings[] = {
    {HKEY_CURRENT_USER, "Control Panel\\Desktop"},
    {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
};

// The program's density is set in the prefix for the program's process only:
// Wine reads it when a process starts. Put back afterwards.
class OtherCodePageEnglishFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE)
        << "this suite needs a UI language other than Japanese: run it in the second prefix";
    // The English layout is measured with a Latin font as wide as Arial,
    // wider than the fonts English Windows uses for its message font.
    ASSERT_EQ(DrawnFamily(MessageFontFace()), "Liberation Sans")
        << "the prefix should draw the message font face with Liberation Sans (scripts/lib.sh)";
    for (const DpiSetting& setting : kDpiSettings) saved_.push_back(RegGet(setting.root, setting.key, "LogPixels"));
    dir_ = std::make_unique<ScratchDir>();
    CopyFileTo(KestroExe(), dir_->File("kestro.exe"));
    SeedHistory({"http://www.example.jp/"});
  }
  void TearDown() override {
    app_.reset();
    dir_.reset();
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        RegSet(kDpiSettings[i].root, kDpiSettings[i].key, "LogPixels", *saved_[i]);
      } else {
        RegDeleteValueIfAny(kDpiSettings[i].root, kDpiSettings[i].key, "LogPixels");
      }
    }
  }

  void CheckEveryTextFitsAt(int dpi);
  void CheckEveryOptionTextFitsAt(int dpi);
  void CheckEveryHistorysWordsFitAt(int dpi);

  std::vector<std::optional<RegValue>> saved_;
  std::unique_ptr<ScratchDir> dir_;
  std::unique_ptr<App> app_;
};

void OtherCodePageEnglishFitTest::CheckEveryTextFitsAt(int dpi) {
  // A length of the layout at 96 pixels per inch, at this density.
  const auto S = [dpi](int design) { return MulDiv(design, dpi, 96); };
  for (const DpiSetting& setting : kDpiSettings) {
    RegSet(setting.root, setting.key, "LogPixels", RegValue::Dword(static_cast<DWORD>(dpi)));
  }
  app_ = std::make_unique<App>(dir_->File("kestro.exe"), "");
  const MainForm form(app_->WaitForWindow(ui::kMainWindowClass));
  // The about window is made when it is first shown.
  Command(form.Hwnd(), id::kMenuAbout);
  app_->WaitForWindow(ui::kAboutWindowClass);
  const auto controls = ReadControls(*app_);
  const std::string face = MessageFontFace();

  enum Kind { kLabelInGroup, kLabelBeforeBox, kButton, kGroup, kCheckBox, kAboutLabel };
  struct Expect {
    const char* window;
    int id;
    Kind kind;
    int font_height;  // at 96 pixels per inch
  };
  static const Expect expected[] = {
      {"TForm1", id::kAddressLabel, kLabelBeforeBox, 12}, {"TForm1", id::kDeleteLabel, kLabelInGroup, 12},
      {"TForm1", id::kClearLabel, kLabelInGroup, 12},   {"TForm1", id::kAddLabel, kLabelInGroup, 12},
      {"TForm1", id::kWriteLabel, kLabelInGroup, 12},   {"TForm1", id::kReloadLabel, kLabelInGroup, 12},
      {"TForm1", id::kReloadButton, kButton, 12},        {"TForm1", id::kWriteButton, kButton, 12},
      {"TForm1", id::kDeleteButton, kButton, 12},        {"TForm1", id::kAddButton, kButton, 12},
      {"TForm1", id::kClearButton, kButton, 12},        {"TForm1", id::kRegistryGroup, kGroup, 12},
      {"TForm1", id::kUrlGroup, kGroup, 12},       {"TForm1", id::kOptionGroup, kGroup, 12},
      {"TForm1", id::kClearAtLogOnBox, kCheckBox, 12},    {"TForm2", id::kAboutNameLabel, kAboutLabel, 19},
      {"TForm2", id::kAboutMakerLabel, kAboutLabel, 15}, {"TForm2", id::kAboutHomePageLink, kAboutLabel, 12},
      {"TForm2", id::kAboutVersionLabel, kAboutLabel, 19},
  };
  const int about_width = S(287);
  for (const Expect& e : expected) {
    const auto found = controls.find({e.window, e.id});
    ASSERT_NE(found, controls.end()) << e.window << " control " << e.id << " not found";
    const Measured& m = found->second;
    SCOPED_TRACE(std::string(e.window) + " " + std::to_string(e.id) + " \"" + m.caption + "\"");
    std::cout << "fit at " << dpi << " dpi: \"" << m.caption << "\" text " << m.text.cx << " px, control "
              << m.Width() << " px (" << m.rect.left << ".." << m.rect.right << ")\n";
    EXPECT_EQ(m.face, face);
    EXPECT_EQ(m.font_height, -S(e.font_height));
    EXPECT_FALSE(m.caption.empty());
    switch (e.kind) {
      case kLabelInGroup:  // ends before the button column
        EXPECT_LE(m.text.cx, m.Width());
        EXPECT_LE(m.rect.right, S(16 + 440));
        break;
      case kLabelBeforeBox:  // ends before the address box
        EXPECT_LE(m.text.cx, m.Width());
        EXPECT_LE(m.rect.right, S(56));
        break;
      case kButton:  // inside the frame and the focus rectangle
        EXPECT_LE(m.text.cx + S(12), m.Width());
        break;
      case kGroup:  // the caption starts about 8 pixels in
        EXPECT_LE(m.text.cx + S(16), m.Width());
        break;
      case kCheckBox:  // the box and the gap before the text
        EXPECT_LE(m.text.cx + S(20), m.Width());
        break;
      case kAboutLabel:
        EXPECT_LE(m.text.cx, m.Width());
        EXPECT_LE(m.rect.right, about_width);
        break;
    }
  }
  // The address label leaves before the box the gap the Japanese label leaves
  // ("アドレス" ends 8 pixels before it); the box still ends where the layout
  // ends it.
  const Measured& label = controls.at({"TForm1", id::kAddressLabel});
  const Measured& box = controls.at({"TForm1", id::kAddressBox});
  EXPECT_GE(box.rect.left - label.rect.right, S(8));
  EXPECT_EQ(box.rect.right, S(56 + 537));
  // The name ends before the version that follows it on the same line.
  const Measured& name = controls.at({"TForm2", id::kAboutNameLabel});
  const Measured& version = controls.at({"TForm2", id::kAboutVersionLabel});
  EXPECT_LE(name.rect.right, version.rect.left);
}

// The log-on option's check box reads for the history shown: each history's
// text fits at both densities.
void OtherCodePageEnglishFitTest::CheckEveryOptionTextFitsAt(int dpi) {
  const auto S = [dpi](int design) { return MulDiv(design, dpi, 96); };
  for (const DpiSetting& setting : kDpiSettings) {
    RegSet(setting.root, setting.key, "LogPixels", RegValue::Dword(static_cast<DWORD>(dpi)));
  }
  app_ = std::make_unique<App>(dir_->File("kestro.exe"), "");
  const MainForm form(app_->WaitForWindow(ui::kMainWindowClass));
  for (std::size_t row = 0; row < HistoryKinds().size(); ++row) {
    const HistoryKind& kind = HistoryKinds()[row];
    SCOPED_TRACE("history " + std::to_string(row));
    Command(form.Hwnd(), id::kMenuViewFirst + static_cast<int>(row));
    const std::string expected = Utf8(std::wstring(kind.option_text->english));
    WaitUntil([&] { return WindowText(form.Item(id::kClearAtLogOnBox)) == expected; }, "the option's text");
    const Measured m = ReadControls(*app_).at({"TForm1", id::kClearAtLogOnBox});
    std::cout << "option at " << dpi << " dpi: \"" << m.caption << "\" text " << m.text.cx << " px, control "
              << m.Width() << " px\n";
    EXPECT_EQ(m.caption, expected);
    EXPECT_LE(m.text.cx + S(20), m.Width());
  }
}

// Every other history relabels the window in its own words: each fits its
// control as the browser's do, with the window's size and places unchanged.
void OtherCodePageEnglishFitTest::CheckEveryHistorysWordsFitAt(int dpi) {
  const auto S = [dpi](int design) { return MulDiv(design, dpi, 96); };
  for (const DpiSetting& setting : kDpiSettings) {
    RegSet(setting.root, setting.key, "LogPixels", RegValue::Dword(static_cast<DWORD>(dpi)));
  }
  app_ = std::make_unique<App>(dir_->File("kestro.exe"), "");
  const MainForm form(app_->WaitForWindow(ui::kMainWindowClass));
  enum Kind { kLabelInGroup, kLabelBeforeBox, kButton, kGroup };
  const std::pair<int, Kind> controls[] = {
      {id::kAddressLabel, kLabelBeforeBox}, {id::kDeleteLabel, kLabelInGroup}, {id::kClearLabel, kLabelInGroup},
      {id::kAddLabel, kLabelInGroup},       {id::kWriteLabel, kLabelInGroup},  {id::kReloadLabel, kLabelInGroup},
      {id::kReloadButton, kButton},         {id::kWriteButton, kButton},       {id::kDeleteButton, kButton},
      {id::kAddButton, kButton},            {id::kClearButton, kButton},       {id::kRegistryGroup, kGroup},
      {id::kUrlGroup, kGroup},
  };
  for (std::size_t row = 1; row < HistoryKinds().size(); ++row) {
    SCOPED_TRACE("history " + std::to_string(row));
    Command(form.Hwnd(), id::kMenuViewFirst + static_cast<int>(row));
    const std::string group = Utf8(std::wstring(HistoryKinds()[row].words->entries_group->english));
    WaitUntil([&] { return WindowText(form.Item(id::kUrlGroup)) == group; }, "the history's words");
    const auto measured = ReadControls(*app_);
    for (const auto& [control, kind] : controls) {
      const Measured& m = measured.at({"TForm1", control});
      SCOPED_TRACE("\"" + m.caption + "\"");
      std::cout << "words at " << dpi << " dpi: \"" << m.caption << "\" text " << m.text.cx << " px, control "
                << m.Width() << " px (" << m.rect.left << ".." << m.rect.right << ")\n";
      EXPECT_FALSE(m.caption.empty());
      switch (kind) {
        case kLabelInGroup:
          EXPECT_LE(m.text.cx, m.Width());
          EXPECT_LE(m.rect.right, S(16 + 440));
          break;
        case kLabelBeforeBox:
          EXPECT_LE(m.text.cx, m.Width());
          EXPECT_LE(m.rect.right + S(8), measured.at({"TForm1", id::kAddressBox}).rect.left);
          break;
        case kButton:
          EXPECT_LE(m.text.cx + S(12), m.Width());
          break;
        case kGroup:
          EXPECT_LE(m.text.cx + S(16), m.Width());
          break;
      }
    }
    EXPECT_EQ(measured.at({"TForm1", id::kAddressBox}).rect.right, S(56 + 537));
  }
}

TEST_F(OtherCodePageEnglishFitTest, EveryHistorysWordsFitAt96And120Dpi) {
  CheckEveryHistorysWordsFitAt(96);
  app_.reset();
  CheckEveryHistorysWordsFitAt(120);
}

TEST_F(OtherCodePageEnglishFitTest, EveryHistorysOptionTextFitsAt96And120Dpi) {
  CheckEveryOptionTextFitsAt(96);
  app_.reset();
  CheckEveryOptionTextFitsAt(120);
}

TEST_F(OtherCodePageEnglishFitTest, EveryTextFitsItsControlAt96Dpi) { CheckEveryTextFitsAt(96); }

TEST_F(OtherCodePageEnglishFitTest, EveryTextFitsItsControlAt120Dpi) { CheckEveryTextFitsAt(120); }

}  // namespace
}  // namespace kestrove::e2e
