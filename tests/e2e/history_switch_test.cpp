// File Explorer's typed paths in the same window, through the View menu worked
// with the keyboard: switching, the switch question's answers, writing one
// history while the other stays byte for byte, the history remembered in
// kestro.ini, and a silent run, which clears the browser's history only.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;  // UTF-8
using Values = std::map<std::string, RegValue>;
namespace id = ui::id;


const Texts kUrls = {"http://a.example/", "http://b.example/"};
// A path with Japanese characters, a network share and a drive root. Tests delete the middle one,
// so the renumbering of the last can be seen.
const Texts kPaths = {Utf8(L"C:\\Users\\me\\ドキュメント"), "\\\\server\\share", "D:\\"};

// The browser's history is stored as the absence of a View line; only the Explorer settings below
// carry one.
constexpr char kSettingsBrowser[] = "[Option]\r\nStartUp=0\r\n";
constexpr char kSettingsExplorer[] = "[Option]\r\nStartUp=0\r\nView=Explorer\r\n";

// The changed marker and the history's suffix are independent, which gives four captions. The
// Japanese column is in code page 932 and is converted before comparing.
std::string Caption(bool changed, bool explorer) {
  return Utf8FromCp932(changed ? text::kCaptionChanged.japanese : text::kCaption.japanese) +
         (explorer ? Utf8FromCp932(text::kCaptionExplorer.japanese) : "");
}

// url1 .. urlN as the program writes them: REG_SZ in UTF-16 with a zero.
Values Strings(const Texts& texts) {
  // Numbering starts at 1: {"a", "b"} gives url1 = "a" and url2 = "b". Comparing the whole map
  // with the key's values also catches a leftover value, such as a url3 after a shorter list was
  // written.
  Values values;
  for (std::size_t i = 0; i < texts.size(); ++i) values["url" + std::to_string(i + 1)] = RegValue::String(texts[i]);
  return values;
}

// Adds Explorer's paths and the browser's typed times to what the base fixture looks after. Both
// keys are removed before a test, so leftovers cannot count as results, and again afterwards.
class HistorySwitchTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedPathsKey);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedPathsKey);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
  }

  // Both histories, the browser's with its typed times.
  void SeedBoth() {
    // The two times have different bytes, so exchanged or rewritten values would show up in a
    // comparison. Paths are written under the same names, url1 onwards, in their own key.
    SeedHistory(kUrls);
    RegSet(HKEY_CURRENT_USER, kTypedUrlsTimeKey, "url1", RegValue::Binary({1, 2, 3, 4, 5, 6, 0xD9, 1}));
    RegSet(HKEY_CURRENT_USER, kTypedUrlsTimeKey, "url2", RegValue::Binary({9, 8, 7, 6, 5, 4, 0xDA, 1}));
    for (std::size_t i = 0; i < kPaths.size(); ++i) {
      RegSet(HKEY_CURRENT_USER, kTypedPathsKey, "url" + std::to_string(i + 1), RegValue::String(kPaths[i]));
    }
  }
  std::string Settings() const { return dir_->File("kestro.ini"); }

  // View > the browser's (I) or File Explorer's (E) address bar.
  static void ChooseView(const MainForm& form, char item) {
    // Alt+V opens the View menu, then the item's access key chooses from it.
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), item);
  }
  // The View menu's two items as the menu reader gives them, the radio mark on one.
  Texts ViewMenu() {
    // Finds the View menu's name in the flat list and takes the two lines after it. If the name is
    // missing or fewer than two lines follow, the whole menu is returned, so the failed comparison
    // prints what was there.
    const Texts menu = MenuTexts(app());
    const auto view = std::find(menu.begin(), menu.end(), Utf8FromCp932(text::kMenuView.japanese));
    if (view == menu.end() || menu.end() - view < 3) return menu;
    return Texts(view + 1, view + 3);
  }
  // The expected counterpart of ViewMenu(): the same two lines, with the radio mark "(o)" on
  // exactly one of them.
  static Texts Marked(bool explorer) {
    return {"  " + Utf8FromCp932(text::kMenuViewBrowser.japanese) + (explorer ? "" : " (o)"),
            "  " + Utf8FromCp932(text::kMenuViewExplorer.japanese) + (explorer ? " (o)" : "")};
  }
  // Checks list, caption and radio mark together, since a switch has to change all three.
  // `changed` refers to the marker in the caption.
  void ExpectShown(const MainForm& form, bool explorer, const Texts& items, bool changed = false) {
    EXPECT_EQ(ComboItems(form.Item(id::kAddressBox)), items);
    EXPECT_EQ(WindowText(form.Hwnd()), Caption(changed, explorer));
    EXPECT_EQ(ViewMenu(), Marked(explorer));
  }
  std::string Status(const MainForm& form) { return StatusText(form.Item(id::kStatusBar)); }
};

TEST_F(HistorySwitchTest, SwitchEditWriteSwitchBackAndStartAgainOnExplorersHistory) {
  SeedBoth();
  // Taken before the program starts. Later comparisons with these copies show that work on
  // Explorer's history leaves the browser's two keys alone.
  const Values urls = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);
  const Values times = RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
  {
    const MainForm form = StartAndWaitForMain();
    ExpectShown(form, false, kUrls);

    ChooseView(form, 'E');
    ExpectShown(form, true, kPaths);
    EXPECT_EQ(Status(form), Utf8FromCp932(text::kStatusRegistryRead.japanese));

    // Deletes the middle path, so three entries become the first and the third, and the caption
    // gets the changed marker.
    form.SelectUrl(1);
    form.ClickButton(id::kDeleteButton);
    ExpectShown(form, true, {kPaths[0], kPaths[2]}, true);
    form.ClickButton(id::kWriteButton);
    EXPECT_EQ(Status(form), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
    EXPECT_EQ(WindowText(form.Hwnd()), Caption(false, true));
    // The remaining paths are numbered without a gap: the former url3 is now url2, and no url3 is
    // left.
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedPathsKey), Strings({kPaths[0], kPaths[2]}));
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), urls);
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey), times);

    // No question comes up here, because the change has been written already.
    ChooseView(form, 'I');
    ExpectShown(form, false, kUrls);
    ChooseView(form, 'I');  // the item marked already: nothing happens
    ExpectShown(form, false, kUrls);
    // Explorer's history has to be the one shown at closing, as that is what the settings file
    // must then name.
    ChooseView(form, 'E');
    Close(form.Hwnd());
    EXPECT_EQ(app().WaitForExit(), 0u);
    EXPECT_EQ(ReadFileBytes(Settings()), kSettingsExplorer);
  }
  {
    // The second run reads the file left by the first, so it opens on Explorer's history without a
    // switch and shows the two paths written before.
    const MainForm form = StartAndWaitForMain();
    ExpectShown(form, true, {kPaths[0], kPaths[2]});
    // Switching back before closing must take the View line out of the file again.
    ChooseView(form, 'I');
    Close(form.Hwnd());
    EXPECT_EQ(app().WaitForExit(), 0u);
    EXPECT_EQ(ReadFileBytes(Settings()), kSettingsBrowser);  // as a run that never switched leaves it
  }
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), urls);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey), times);
}

TEST_F(HistorySwitchTest, TheSwitchQuestionsAnswers) {
  constexpr char kAdded[] = "http://added.example/";
  // `switched` says which history is shown after the answer, and `written` whether the browser's
  // key holds the added address.
  struct Case {
    const char* name;
    std::function<void(HWND box)> answer;
    bool switched;
    bool written;
  };
  // Esc and the close box must act like Cancel: no switch, nothing written.
  const Case cases[] = {
      {"Yes", [](HWND box) { AnswerMessageBox(box, IDYES); }, true, true},
      {"No", [](HWND box) { AnswerMessageBox(box, IDNO); }, true, false},
      {"Cancel", [](HWND box) { AnswerMessageBox(box, IDCANCEL); }, false, false},
      {"Esc", [](HWND box) { PressKey(box, VK_ESCAPE); }, false, false},
      {"close box", [](HWND box) { SysClose(box); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded anew in each round, because the Yes round leaves a third address in the registry.
    SeedBoth();
    const MainForm form = StartAndWaitForMain();
    // The unwritten address is what makes the switch ask.
    form.SetEditText(kAdded);
    form.ClickButton(id::kAddButton);
    ChooseView(form, 'E');

    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo question = ReadMessageBox(box);
    EXPECT_EQ(question.caption, Utf8FromCp932(text::kSwitchQuestionCaption.japanese));
    EXPECT_EQ(question.text, Utf8FromCp932(text::kSwitchQuestion.japanese));
    EXPECT_EQ(ReadMessageBox(box).buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    c.answer(box);
    // The box can be gone before the program has finished acting on the answer, so Sync comes
    // before the registry and the window are read.
    WaitUntil([&] { return !IsWindow(box); }, "the switch question to go");
    Sync(form.Hwnd());

    const Texts edited = {kUrls[0], kUrls[1], kAdded};
    // After Yes the key holds url1 to url3, the last being the added address. After the other
    // answers it still holds the two seeded ones.
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), Strings(c.written ? edited : kUrls));
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedPathsKey), Strings(kPaths));
    if (c.switched) {
      ExpectShown(form, true, kPaths);
      EXPECT_EQ(Status(form), Utf8FromCp932(text::kStatusRegistryRead.japanese));
    } else {
      // A cancelled switch loses nothing: the edited list, the changed marker and the last status
      // sentence stay.
      ExpectShown(form, false, edited, true);
      EXPECT_EQ(Status(form), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + kAdded);
    }
    // Killed rather than closed, because after a cancelled switch the unwritten change would bring
    // up the question asked on closing.
    app().Kill();
  }
}

// Makes every write of the browser's history fail: its parent key becomes a
// volatile key, under which no lasting key can be created. What the parent
// held is kept aside under a scratch key and put back at the end.
class BrowserHistoryUnwritable {
 public:
  BrowserHistoryUnwritable() {
    // The order matters: the contents are saved before the key is deleted, and the key is deleted
    // before it is created again, because the volatile option has no effect on a key that already
    // exists. The temporary from Key() keeps its handle open until the copy has returned.
    Check(RegCopyTreeW(HKEY_CURRENT_USER, kParent, Key(kAside, true).get()), "keeping the parent aside");
    RegDeleteKeyTree(HKEY_CURRENT_USER, Utf8(kParent));
    HKEY key = nullptr;
    Check(RegCreateKeyExW(HKEY_CURRENT_USER, kParent, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr),
          "creating the volatile parent");
    // Closing the handle does not remove the key; a volatile key stays until its hive is unloaded.
    RegCloseKey(key);
  }
  // Removes the volatile key first, so that Key() creates a lasting one for the saved contents.
  // The copy kept aside is deleted last. Results are not checked here, as throwing from a
  // destructor would end the test program.
  ~BrowserHistoryUnwritable() {
    RegDeleteKeyTree(HKEY_CURRENT_USER, Utf8(kParent));
    RegCopyTreeW(HKEY_CURRENT_USER, kAside, Key(kParent, true).get());
    RegDeleteKeyTree(HKEY_CURRENT_USER, Utf8(kAside));
  }
  // A copy would run the restore twice, the second time with nothing left aside.
  BrowserHistoryUnwritable(const BrowserHistoryUnwritable&) = delete;
  BrowserHistoryUnwritable& operator=(const BrowserHistoryUnwritable&) = delete;

 private:
  static constexpr wchar_t kParent[] = L"Software\\Microsoft\\Internet Explorer";
  static constexpr wchar_t kAside[] = L"Software\\KestroveTest";

  struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
  };
  // HKEY is itself a pointer type, so unique_ptr is given the type it points to. An existing key
  // is opened, a missing one created. The result is null if that fails or `create` is false, and
  // the closer is not called for null.
  static std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser> Key(const wchar_t* path, bool create) {
    HKEY key = nullptr;
    if (create) RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>(key);
  }
  // Registry functions return their error code directly, so it is taken from the result and not
  // from GetLastError.
  static void Check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS) throw DriverError(std::string(what) + ": error " + std::to_string(status));
  }
};

TEST_F(HistorySwitchTest, AFailingWriteOnYesShowsItsErrorAndStays) {
  constexpr char kAdded[] = "http://added.example/";
  SeedBoth();
  const MainForm form = StartAndWaitForMain();
  form.SetEditText(kAdded);
  form.ClickButton(id::kAddButton);
  const Texts edited = {kUrls[0], kUrls[1], kAdded};
  {
    // Created only after the program has read its history and the address was added, so reading
    // succeeds and just the write fails. The block's end puts the key back.
    BrowserHistoryUnwritable unwritable;
    ChooseView(form, 'E');
    HWND question = app().WaitForMessageBox();
    AnswerMessageBox(question, IDYES);
    WaitUntil([&] { return !IsWindow(question); }, "the switch question to go");
    // Making the key unwritable changed it after it was read: the write asks first.
    HWND overwrite = app().WaitForMessageBox();
    EXPECT_EQ(ReadMessageBox(overwrite).caption, Utf8FromCp932(text::kOverwriteQuestionCaption.japanese));
    AnswerMessageBox(overwrite, IDYES);
    WaitUntil([&] { return !IsWindow(overwrite); }, "the overwrite question to go");

    // Third box in a row: the switch question, the overwrite question, then the error. Each must
    // be gone before the next is waited for, or the old one could be taken for it.
    HWND error = app().WaitForMessageBox();
    std::string message = Utf8FromCp932(text::kErrorCannotSetValue.japanese);
    // The key cannot be created: the error names it.
    message.replace(message.find("%s"), 2, "Software\\Microsoft\\Internet Explorer\\TypedURLs");
    // The error box adds the final "." to the filled message.
    EXPECT_EQ(ReadMessageBox(error).text, message + ".");
    EXPECT_EQ(ReadMessageBox(error).caption, Utf8FromCp932(text::kApplicationTitle.japanese));
    AnswerMessageBox(error, IDOK);
    WaitUntil([&] { return !IsWindow(error); }, "the error box to go");
    Sync(form.Hwnd());
    // Although Yes was chosen, the failed write cancels the switch: the browser's history stays
    // shown with the edit unwritten, and the status still names the added address.
    ExpectShown(form, false, edited, true);
    EXPECT_EQ(Status(form), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + kAdded);
  }
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedPathsKey), Strings(kPaths));
}

TEST_F(HistorySwitchTest, SilentRunEmptiesTheBrowsersHistoryAndKeepsTheView) {
  SeedBoth();
  // The settings name Explorer's history, so the test can tell clearing the browser's history from
  // clearing the one last shown.
  WriteFileBytes(Settings(), kSettingsExplorer);
  Start("/s");
  // The run must end by itself with code 0; nothing here waits for a window or answers one.
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), Values{});
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedPathsKey), Strings(kPaths));
  // Compared byte for byte, so a silent run may neither drop the View line nor rewrite the file
  // differently.
  EXPECT_EQ(ReadFileBytes(Settings()), kSettingsExplorer);
}

}  // namespace
}  // namespace kestrove::e2e
