// Start-up of the real kestro.exe: the history read into the address box, the
// status line and caption it leaves, silent mode, and the error box for a
// history value of the wrong type.
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;

// The error box's text for a history value of the wrong type: the message
// with the "." the standard error box appends.
std::string WrongTypeBoxText(const std::string& value_name) {
  std::string message = Utf8FromCp932(text::kErrorWrongDataType.japanese);
  message.replace(message.find("%s"), 2, value_name);
  return message + ".";
}

class StartupTest : public KestroveTest {};

TEST_F(StartupTest, ReadsTheHistoryUpToTheFirstGapAndDropsRepeats) {
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url1", "http://www.example.jp/");
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url2", Utf8(L"https://ja.wikipedia.org/wiki/表示"));
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url3", "http://www.example.jp/");  // repeat of url1
  RegSet(HKEY_CURRENT_USER, kTypedUrlsKey, "url4", RegValue::String("file://%TEMP%\\a.html", REG_EXPAND_SZ));
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url5", "HTTP://WWW.EXAMPLE.JP/");  // differs in case only
  // url6 missing: url7 is behind the gap.
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url7", "http://behind.the.gap/");
  const auto before = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);

  MainForm form = StartAndWaitForMain();

  EXPECT_EQ(form.Urls(), (Urls{"http://www.example.jp/", Utf8(L"https://ja.wikipedia.org/wiki/表示"),
                               "file://%TEMP%\\a.html", "HTTP://WWW.EXAMPLE.JP/"}));
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_EQ(form.EditText(), "");
  EXPECT_EQ(form.Selection(), -1);
  EXPECT_NE(app().FindTopWindow(ui::kApplicationClass, false), nullptr);
  // Reading changes nothing in the registry.
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), before);
  EXPECT_TRUE(app().Running());
}

TEST_F(StartupTest, EmptyValuesEndTheHistory) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, RegValue>> values;
    Urls expected;
  };
  const Case cases[] = {
      {"url1 missing", {{"url2", RegValue::String("b")}}, {}},
      {"url2 empty", {{"url1", RegValue::String("a")}, {"url2", RegValue::String("")}, {"url3", RegValue::String("c")}},
       {"a"}},
      {"url1 without terminator",
       {{"url1", RegValue::String("a", REG_SZ, false)}, {"url2", RegValue::String("b")}},
       {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
    for (const auto& [name, value] : c.values) RegSet(HKEY_CURRENT_USER, kTypedUrlsKey, name, value);
    MainForm form = StartAndWaitForMain();
    EXPECT_EQ(form.Urls(), c.expected);
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  }
}

TEST_F(StartupTest, MissingHistoryKeyGivesAnEmptyList) {
  MainForm form = StartAndWaitForMain();
  EXPECT_EQ(form.Urls(), Urls{});
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
}

TEST_F(StartupTest, SilentRunEmptiesTheHistoryAndExits) {
  struct Case {
    const char* args;
    bool key_present_before;
  };
  const Case cases[] = {{"/s", true}, {"/s further arguments", true}, {"/s", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args) + (c.key_present_before ? ", history present" : ", history missing"));
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
    if (c.key_present_before) {
      SeedHistory({"http://a.example/", "http://b.example/", "http://c.example/"});
      RegSetString(HKEY_CURRENT_USER, std::string(kTypedUrlsKey) + "\\sub", "x", "y");
    }
    Start(c.args);
    EXPECT_EQ(app().WaitForExit(), 0u);
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
    EXPECT_TRUE(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
    EXPECT_TRUE(RegSubkeys(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
  }
}

TEST_F(StartupTest, OtherFirstArgumentsGiveAnOrdinaryRun) {
  for (const char* args : {"/S", "-s", "/s2", "x /s"}) {
    SCOPED_TRACE(args);
    SeedHistory({"http://a.example/", "http://b.example/"});
    MainForm form = StartAndWaitForMain(args);
    // A silent run closes as soon as its window is active.
    BringToFront(form.Hwnd());
    EXPECT_TRUE(app().Running());
    EXPECT_EQ(form.Urls(), (Urls{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey),
              HistoryValues({"http://a.example/", "http://b.example/"}));
  }
}

TEST_F(StartupTest, ValueOfTheWrongTypeShowsTheErrorBoxAndStopsTheReload) {
  for (const char* args : {"", "/s"}) {
    SCOPED_TRACE(std::string("arguments: '") + args + "'");
    SeedHistory({"http://a.example/", "http://b.example/"});
    RegSet(HKEY_CURRENT_USER, kTypedUrlsKey, "url3", RegValue::Dword(7));
    RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url4", "http://d.example/");
    const auto before = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);

    Start(args);
    HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Utf8FromCp932(text::kApplicationTitle.japanese));
    EXPECT_EQ(info.text, WrongTypeBoxText("url3"));
    EXPECT_EQ(info.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(info.has_icon);
    AnswerMessageBox(box, IDOK);

    // The window is created all the same, as the layout and url1, url2 left it;
    // a silent run stays open as an ordinary one and leaves the history alone.
    MainForm form(app().WaitForWindow(ui::kMainWindowClass));
    BringToFront(form.Hwnd());
    EXPECT_TRUE(app().Running());
    EXPECT_EQ(form.Urls(), (Urls{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusPleaseLoad.japanese));
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), before);
  }
}

}  // namespace
}  // namespace kestrove::e2e
