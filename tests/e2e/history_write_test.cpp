// Writing the list back over a history that is large, or that another program
// has changed since the program read it: nothing the user kept is lost when
// the write is cut short, and another program's change is overwritten only
// after a question.
#include <windows.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

// The history written through one open key: 10,000 values are too many to
// open the key for each.
void SeedLongHistory(const Urls& urls) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Utf16(kTypedUrlsKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  for (std::size_t i = 0; i < urls.size(); ++i) {
    const std::wstring name = L"url" + std::to_wstring(i + 1);
    const std::wstring text = Utf16(urls[i]);
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

// The history as a reader takes it: url1, url2, ... up to the first missing
// or empty value.
Urls HistoryRun() {
  Urls run;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Utf16(kTypedUrlsKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return run;
  std::vector<wchar_t> buffer(4096);
  for (std::size_t position = 1;; ++position) {
    const std::wstring name = L"url" + std::to_wstring(position);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        size < sizeof(wchar_t) || buffer[0] == L'\0') {
      break;
    }
    run.push_back(Utf8(std::wstring(buffer.data(), size / sizeof(wchar_t) - 1)));
  }
  RegCloseKey(key);
  return run;
}

std::string Url1() {
  const auto value = RegGet(HKEY_CURRENT_USER, kTypedUrlsKey, "url1");
  return value ? value->Text() : std::string();
}

class HistoryWriteTest : public KestroveTest {};

// The list of 10,000 entries without its first is written back and the
// process is ended at several moments of the write: before it, as it begins,
// part way, and after it. Every entry of the new list is in the history's run
// afterwards (values not yet replaced still hold the old list, which is the
// new one moved down by one).
TEST_F(HistoryWriteTest, AWriteEndedPartWayLosesNoEntryOfTheNewList) {
  Urls history;
  for (int i = 1; i <= 10000; ++i) history.push_back("http://site" + std::to_string(i) + ".example/");
  const Urls kept(history.begin() + 1, history.end());
  // Milliseconds after url1 took its new value; -1: at once after the click,
  // -2: after the write reported.
  const int moments[] = {-1, 0, 20, 60, 120, 200, -2};
  for (const int moment : moments) {
    SCOPED_TRACE("moment " + std::to_string(moment));
    SeedLongHistory(history);
    // Reading 10,000 values can take longer than the usual wait on a busy machine.
    Start();
    const MainForm form(app().WaitForWindow(ui::kMainWindowClass, 60000));
    form.SelectUrl(0);
    form.ClickButton(id::kDeleteButton);
    form.WaitForCaption(Utf8FromCp932(text::kCaptionChanged.japanese));
    // Posted: the driver's click would wait for the write to finish. The
    // menu item N2 runs the same handler as the button.
    ASSERT_TRUE(PostMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(id::kMenuWrite, 0), 0));
    if (moment >= 0) {
      // Polled without pause: the whole write takes a few hundred ms.
      const DWORD start = GetTickCount();
      while (Url1() != kept[0]) {
        ASSERT_LT(GetTickCount() - start, kTimeoutMs) << "the write did not begin";
      }
      Sleep(static_cast<DWORD>(moment));
    } else if (moment == -2) {
      form.WaitForStatus(Utf8FromCp932(text::kStatusRegistryWritten.japanese));
    }
    app().Kill();

    const Urls run = HistoryRun();
    std::size_t rewritten = 0;
    while (rewritten < run.size() && rewritten < kept.size() && run[rewritten] == kept[rewritten]) ++rewritten;
    std::cout << "[ moment " << moment << " ms ] " << rewritten << " values rewritten, run of " << run.size()
              << " values\n";
    const std::set<std::string> in_run(run.begin(), run.end());
    std::size_t missing = 0;
    for (const std::string& url : kept) missing += in_run.count(url) == 0;
    EXPECT_EQ(missing, 0u);
    if (moment == -2) {
      EXPECT_EQ(run, kept);
    }
  }
}

// Another program adds a value while the window is open: the write asks
// first. No leaves the key and the window as they were; Yes writes the list.
TEST_F(HistoryWriteTest, AnotherProgramsChangeIsOverwrittenOnlyAfterAQuestion) {
  SeedHistory({"http://a.example/", "http://b.example/"});
  const MainForm form = StartAndWaitForMain();
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  ASSERT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  const std::string status = form.Status();
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url3", "http://other.example/");
  const auto changed = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);

  auto ask = [&] {
    form.ClickButton(id::kWriteButton);
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kOverwriteQuestionCaption.japanese));
    EXPECT_EQ(info.text, Utf8FromCp932(text::kOverwriteQuestion.japanese));
    EXPECT_EQ(info.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_FALSE(info.has_icon);
    EXPECT_EQ(info.owner, app().FindTopWindow(ui::kApplicationClass, false));
    EXPECT_FALSE(IsEnabled(form.Hwnd()));
    return box;
  };
  HWND box = ask();
  AnswerMessageBox(box, IDNO);
  WaitUntil([&] { return !IsWindow(box); }, "the question to go");
  Sync(form.Hwnd());
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), changed);
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.Status(), status);
  EXPECT_EQ(form.Urls(), (Urls{"http://a.example/", "http://b.example/", "http://added.example/"}));

  // A close that leads to the write does not close when the write is declined.
  Close(form.Hwnd());
  HWND close_question = app().WaitForMessageBox();
  ASSERT_EQ(ReadMessageBox(close_question).caption, Utf8FromCp932(text::kCloseQuestionCaption.japanese));
  AnswerMessageBox(close_question, IDYES);
  WaitUntil([&] { return !IsWindow(close_question); }, "the close question to go");
  box = app().WaitForMessageBox();
  ASSERT_EQ(ReadMessageBox(box).caption, Utf8FromCp932(text::kOverwriteQuestionCaption.japanese));
  AnswerMessageBox(box, IDNO);
  WaitUntil([&] { return !IsWindow(box); }, "the question to go");
  Sync(form.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), changed);
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));

  AnswerMessageBox(ask(), IDYES);
  form.WaitForStatus(Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey),
            HistoryValues({"http://a.example/", "http://b.example/", "http://added.example/"}));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));

  // Its own write is no change of another program's: the next write asks nothing.
  form.ClickButton(id::kWriteButton);
  Sync(form.Hwnd());
  EXPECT_EQ(app().FindTopWindow("#32770"), nullptr);
}

}  // namespace
}  // namespace kestrove::e2e
