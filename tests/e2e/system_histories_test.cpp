// The histories Windows keeps for its own boxes, in the same window through
// the View menu worked with the keyboard: the Run box (RunMRU), Remote
// Desktop Connection (Terminal Server Client\Default) and Map Network Drive.
// Each is seeded beside values and subkeys that are not its entries, shown
// in its order, edited, written and compared value by value, with the
// browser's keys byte for byte as they were; then shown again from View=.
// Also the refusal of 27 entries on the Run box, and the notice after writing
// File Explorer's history while a window of File Explorer's class exists.
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "stores/history_kinds.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;  // UTF-8
using Values = std::map<std::string, RegValue>;
namespace id = ui::id;


std::string Ja(const text::Text& t) { return Utf8FromCp932(t.japanese); }

RegValue Sz(const std::string& utf8) { return RegValue::String(utf8); }

// One history as a test sees it.
struct Case {
  const char* view;  // View= in kestro.ini
  char item;         // its access key on the View menu
  const text::Text& menu_text;
  const text::Text& caption_suffix;
  const char* key;
  Values seeded;       // its key's values before the run
  Texts shown;         // the list it shows
  std::string added;   // typed in and added after the second entry is deleted
  Values written;      // its key's values after the write
};

const Case kRunBox{
    "Run",
    'R',
    text::kMenuViewRun,
    text::kCaptionRun,
    kRunMruKey,
    {{"a", Sz("notepad\\1")},
     {"b", Sz(Utf8(L"C:\\Users\\me\\ドキュメント\\1"))},
     {"c", Sz("typed without the suffix")},
     {"d", Sz("not listed\\1")},
     {"MRUList", Sz("cab")},
     {"Other", RegValue::Dword(7)}},
    {"typed without the suffix", "notepad", Utf8(L"C:\\Users\\me\\ドキュメント")},
    "calc",
    // The entries kept keep their letters; the new one takes the first
    // letter MRUList did not name.
    {{"b", Sz(Utf8(L"C:\\Users\\me\\ドキュメント\\1"))},
     {"c", Sz("typed without the suffix")},
     {"d", Sz("calc\\1")},
     {"MRUList", Sz("cbd")},
     {"Other", RegValue::Dword(7)}},
};

const Case kRemoteDesktop{
    "RemoteDesktop",
    'D',
    text::kMenuViewRemoteDesktop,
    text::kCaptionRemoteDesktop,
    kRemoteDesktopKey,
    {{"MRU0", Sz("host-a")},
     {"MRU1", Sz("10.0.0.2:3390")},
     {"MRU2", Sz("host-c.example")},
     {"MRU4", Sz("after a gap")},
     {"MRU01", Sz("not a position")},
     {"LastUser", Sz("me")}},
    {"host-a", "10.0.0.2:3390", "host-c.example"},
    "host-d:3391",
    {{"MRU0", Sz("host-a")}, {"MRU1", Sz("host-c.example")}, {"MRU2", Sz("host-d:3391")}, {"LastUser", Sz("me")}},
};

const Case kNetworkDrive{
    "NetworkDrive",
    'N',
    text::kMenuViewNetworkDrive,
    text::kCaptionNetworkDrive,
    kNetworkDriveKey,
    {{"a", Sz("\\\\server\\share")}, {"b", Sz("\\\\nas\\1")}, {"c", Sz("\\\\old\\gone")}, {"MRUList", Sz("bca")}},
    {"\\\\nas\\1", "\\\\old\\gone", "\\\\server\\share"},
    "\\\\new\\share",
    {{"a", Sz("\\\\server\\share")}, {"b", Sz("\\\\nas\\1")}, {"d", Sz("\\\\new\\share")}, {"MRUList", Sz("bad")}},
};

class SystemHistoryTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kRemoteDesktopServersKey);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kRemoteDesktopServersKey);
  }

  static void Seed(const char* key, const Values& values) {
    RegDeleteKeyTree(HKEY_CURRENT_USER, key);
    RegCreateKey(HKEY_CURRENT_USER, key);
    for (const auto& [name, value] : values) RegSet(HKEY_CURRENT_USER, key, name, value);
  }
  // The browser's history with its typed times, which no other history's
  // write may touch.
  static void SeedBrowser() {
    SeedHistory({"http://a.example/", "http://b.example/"});
    RegSet(HKEY_CURRENT_USER, kTypedUrlsTimeKey, "url1", RegValue::Binary({1, 2, 3, 4, 5, 6, 0xD9, 1}));
    RegSet(HKEY_CURRENT_USER, kTypedUrlsTimeKey, "url2", RegValue::Binary({9, 8, 7, 6, 5, 4, 0xDA, 1}));
  }
  std::string Settings() const { return dir_->File("kestro.ini"); }

  static void ChooseView(const MainForm& form, char item) {
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), item);
  }
  // The View menu's items as the menu reader gives them, the radio mark on one.
  Texts ViewMenu() {
    const Texts menu = MenuTexts(app());
    const auto view = std::find(menu.begin(), menu.end(), Ja(text::kMenuView));
    const auto help = std::find(menu.begin(), menu.end(), Ja(text::kMenuHelp));
    if (view == menu.end() || help < view) return menu;
    return Texts(view + 1, help);
  }
  static Texts Marked(const text::Text& shown) {
    Texts items;
    for (const HistoryKind& kind : HistoryKinds()) {
      items.push_back("  " + Ja(*kind.menu_text) + (kind.menu_text == &shown ? " (o)" : ""));
    }
    return items;
  }
  static std::string Caption(bool changed, const text::Text& suffix) {
    return Ja(changed ? text::kCaptionChanged : text::kCaption) + Ja(suffix);
  }
  static std::string Status(const MainForm& form) { return StatusText(form.Item(id::kStatusBar)); }

  // Shown, edited, written, checked, closed; then started again on it.
  void SeedShowEditWrite(const Case& c) {
    SeedBrowser();
    Seed(c.key, c.seeded);
    RegSet(HKEY_CURRENT_USER, std::string(c.key) + "\\Sub", "Kept", Sz("as it was"));
    RegSet(HKEY_CURRENT_USER, std::string(kRemoteDesktopServersKey) + "\\host-a", "UsernameHint", Sz("DOMAIN\\me"));
    const Values urls = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);
    const Values times = RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
    const Values servers = RegValues(HKEY_CURRENT_USER, std::string(kRemoteDesktopServersKey) + "\\host-a");
    {
      const MainForm form = StartAndWaitForMain();
      ChooseView(form, c.item);
      form.WaitForCaption(Caption(false, c.caption_suffix));
      EXPECT_EQ(form.Urls(), c.shown);
      EXPECT_EQ(ViewMenu(), Marked(c.menu_text));
      EXPECT_EQ(Status(form), Ja(text::kStatusRegistryRead));

      form.SelectUrl(1);
      form.ClickButton(id::kDeleteButton);
      form.SetEditText(c.added);
      form.ClickButton(id::kAddButton);
      EXPECT_EQ(form.Caption(), Caption(true, c.caption_suffix));
      form.ClickButton(id::kWriteButton);
      EXPECT_EQ(Status(form), Ja(text::kStatusRegistryWritten));
      EXPECT_EQ(form.Caption(), Caption(false, c.caption_suffix));
      EXPECT_EQ(RegValues(HKEY_CURRENT_USER, c.key), c.written);
      EXPECT_EQ(RegSubkeys(HKEY_CURRENT_USER, c.key), Texts{"Sub"});
      EXPECT_EQ(RegValues(HKEY_CURRENT_USER, std::string(c.key) + "\\Sub"), (Values{{"Kept", Sz("as it was")}}));
      EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), urls);
      EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey), times);
      EXPECT_EQ(RegValues(HKEY_CURRENT_USER, std::string(kRemoteDesktopServersKey) + "\\host-a"), servers);
      Close(form.Hwnd());
      EXPECT_EQ(app().WaitForExit(), 0u);
      EXPECT_EQ(ReadFileBytes(Settings()), "[Option]\r\nStartUp=0\r\nView=" + std::string(c.view) + "\r\n");
    }
    {
      const MainForm form = StartAndWaitForMain();
      form.WaitForCaption(Caption(false, c.caption_suffix));
      Texts expected = c.shown;
      expected.erase(expected.begin() + 1);
      expected.push_back(c.added);
      EXPECT_EQ(form.Urls(), expected);
      EXPECT_EQ(ViewMenu(), Marked(c.menu_text));
      Close(form.Hwnd());
      EXPECT_EQ(app().WaitForExit(), 0u);
    }
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, c.key), c.written);
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), urls);
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey), times);
  }
};

using RunHistoryTest = SystemHistoryTest;
using RemoteDesktopHistoryTest = SystemHistoryTest;
using NetworkDriveHistoryTest = SystemHistoryTest;
using ExplorerWindowNoticeTest = SystemHistoryTest;

TEST_F(RunHistoryTest, SeededShownEditedWrittenAndShownAgain) { SeedShowEditWrite(kRunBox); }
TEST_F(RemoteDesktopHistoryTest, SeededShownEditedWrittenAndShownAgain) { SeedShowEditWrite(kRemoteDesktop); }
TEST_F(NetworkDriveHistoryTest, SeededShownEditedWrittenAndShownAgain) { SeedShowEditWrite(kNetworkDrive); }

constexpr int kFileNameField = 0x47C;  // the file dialog's file-name ComboBoxEx32

TEST_F(RunHistoryTest, AListOf27IsRefusedAndWritesNothing) {
  Seed(kRunMruKey, {{"a", Sz("notepad\\1")}, {"MRUList", Sz("a")}});
  const Values before = RegValues(HKEY_CURRENT_USER, kRunMruKey);
  std::string list = "[URLs]\r\n";
  for (int i = 1; i <= 27; ++i) list += "url" + std::to_string(i) + "=cmd" + std::to_string(i) + "\r\n";
  WriteFileBytes(dir_->File("many.ul"), list);

  const MainForm form = StartAndWaitForMain();
  ChooseView(form, 'R');
  form.WaitForCaption(Caption(false, text::kCaptionRun));
  Command(form.Hwnd(), id::kMenuOpen);
  const HWND dialog = app().WaitForMessageBox();
  HWND box = Control(dialog, kFileNameField);
  HWND combo = box ? FindWindowExA(box, nullptr, "ComboBox", nullptr) : nullptr;
  HWND edit = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
  ASSERT_NE(edit, nullptr);
  SetText(edit, dir_->File("many.ul"));
  PressKey(dialog, VK_RETURN);
  WaitUntil([&] { return !IsWindow(dialog); }, "the file dialog to close");
  form.WaitForStatus(Ja(text::kStatusFileRead));
  ASSERT_EQ(form.Urls().size(), 27u);

  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(Status(form), Ja(text::kStatusTooManyEntries));
  EXPECT_EQ(form.Caption(), Caption(false, text::kCaptionRun));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey), before);

  // One fewer is written, every entry with the suffix.
  form.SelectUrl(26);
  form.ClickButton(id::kDeleteButton);
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(Status(form), Ja(text::kStatusRegistryWritten));
  const Values written = RegValues(HKEY_CURRENT_USER, kRunMruKey);
  EXPECT_EQ(written.size(), 27u);
  // The letters MRUList did not name first, then notepad's.
  EXPECT_EQ(written.at("MRUList"), Sz("bcdefghijklmnopqrstuvwxyza"));
  EXPECT_EQ(written.at("a"), Sz("cmd26\\1"));
}

// A top-level window of File Explorer's class, made by the test itself.
class ExplorerWindow {
 public:
  ExplorerWindow() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"CabinetWClass";
    RegisterClassW(&window_class);
    hwnd_ = CreateWindowExW(0, L"CabinetWClass", L"Explorer stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) throw DriverError("could not make a CabinetWClass window");
  }
  ~ExplorerWindow() {
    DestroyWindow(hwnd_);
    UnregisterClassW(L"CabinetWClass", GetModuleHandleW(nullptr));
  }
  ExplorerWindow(const ExplorerWindow&) = delete;
  ExplorerWindow& operator=(const ExplorerWindow&) = delete;

 private:
  HWND hwnd_ = nullptr;
};

TEST_F(ExplorerWindowNoticeTest, WritingExplorersHistoryWhileItsWindowExistsSaysItMayBeUndone) {
  SeedBrowser();
  Seed(kTypedPathsKey, {{"url1", Sz("C:\\Users")}});
  Seed(kRunMruKey, {{"a", Sz("notepad\\1")}, {"MRUList", Sz("a")}});
  const MainForm form = StartAndWaitForMain();
  {
    const ExplorerWindow explorer;
    form.ClickButton(id::kWriteButton);  // the browser's history
    EXPECT_EQ(Status(form), Ja(text::kStatusRegistryWritten));
    ChooseView(form, 'R');
    form.WaitForCaption(Caption(false, text::kCaptionRun));
    form.ClickButton(id::kWriteButton);
    EXPECT_EQ(Status(form), Ja(text::kStatusRegistryWritten));
    ChooseView(form, 'E');
    form.WaitForCaption(Caption(false, text::kCaptionExplorer));
    form.ClickButton(id::kWriteButton);
    EXPECT_EQ(Status(form), Ja(text::kStatusWrittenExplorerOpen));
    EXPECT_EQ(form.Caption(), Caption(false, text::kCaptionExplorer));
  }
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(Status(form), Ja(text::kStatusRegistryWritten));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedPathsKey), (Values{{"url1", Sz("C:\\Users")}}));
}

}  // namespace
}  // namespace kestrove::e2e
