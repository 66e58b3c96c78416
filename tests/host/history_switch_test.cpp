// The window's commands on File Explorer's history beside the browser's:
// which history the start shows, switching between them with and without
// changes, writing one while the other stays byte for byte, and the history
// remembered at close. Against the fake registry, settings file and window.
#include <gtest/gtest.h>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "error_of.h"
#include "fakes/command_fixture.h"
#include "fakes/url_values.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;  // by lower-case name
using Items = std::vector<std::wstring>;

const std::wstring kUrlsKey = Data::Path(RootKey::CurrentUser, name::kTypedUrlsKey);
const std::wstring kTimesKey = Data::Path(RootKey::CurrentUser, name::kTypedUrlsTimeKey);
const std::wstring kPathsKey = Data::Path(RootKey::CurrentUser, name::kTypedPathsKey);
constexpr wchar_t kSettings[] = L"C:\\Kestrove\\kestro.ini";
constexpr std::uint64_t kNow = 0x01DC'1234'5678'9ABC;

const Items kUrls = {L"http://a.example/", L"http://b.example/"};
const Items kPaths = {L"C:\\Users\\me\\Documents", L"\\\\server\\share", L"D:\\"};

using fake::UrlValues;

Values Times(std::size_t count) {
  Values values;
  for (std::size_t i = 1; i <= count; ++i) {
    values[L"url" + std::to_wstring(i)] = {Data::kBinary, {static_cast<std::uint8_t>(i), 2, 3, 4, 5, 6, 0xD9, 1}};
  }
  return values;
}

std::wstring Caption(bool changed, HistoryRow shown) {
  return FromCp932((changed ? text::kCaptionChanged : text::kCaption).japanese) +
         (shown == fake::kExplorer ? FromCp932(text::kCaptionExplorer.japanese) : L"");
}

class HistorySwitch : public fake::CommandFixture {
 protected:
  HistorySwitch() {
    data.keys[kUrlsKey] = UrlValues(kUrls);
    data.keys[kTimesKey] = Times(kUrls.size());
    data.keys[kPathsKey] = UrlValues(kPaths);
  }

  void StoreView(const std::wstring& value) { profiles.data.files[kSettings] = {{L"Option", {{L"View", value}}}}; }
  // Data::Path gives the fake's lower-case key names.
  const Values& Key(const std::wstring& key) { return data.keys.at(key); }
  void ExpectShown(HistoryRow shown, const Items& items, bool changed, const wchar_t* name) {
    EXPECT_EQ(commands.Shown(), shown) << name;
    EXPECT_EQ(form.marked_history, shown) << name;
    EXPECT_EQ(form.items, items) << name;
    EXPECT_EQ(form.caption, Caption(changed, shown)) << name;
  }
  void DeleteFirst() {
    form.item_index = 0;
    commands.DeleteSelected();
  }
};

TEST_F(HistorySwitch, StartShowsTheHistoryTheSettingsFileNames) {
  struct Case {
    const wchar_t* name;
    std::optional<std::wstring> stored;
    HistoryRow shown;
  };
  const Case cases[] = {
      {L"no settings", std::nullopt, fake::kBrowser},
      {L"Explorer", L"Explorer", fake::kExplorer},
      {L"blanks around it", L"  Explorer ", fake::kExplorer},
      {L"other letter case", L"explorer", fake::kExplorer},
      {L"another word", L"Browser", fake::kBrowser},
      {L"empty", L"", fake::kBrowser},
  };
  for (const Case& c : cases) {
    profiles.data.files.clear();
    if (c.stored) StoreView(*c.stored);
    form.Reset();
    MainCommands start(form, env);
    start.Start();
    EXPECT_EQ(start.Shown(), c.shown) << c.name;
    EXPECT_EQ(form.marked_history, c.shown) << c.name;
    EXPECT_EQ(form.items, c.shown == fake::kExplorer ? kPaths : kUrls) << c.name;
    EXPECT_EQ(form.caption, Caption(false, c.shown)) << c.name;
    EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese)) << c.name;
  }
}

TEST_F(HistorySwitch, SwitchingWithoutChangesIsTheReloadOnTheOtherKey) {
  commands.Start();
  form.status = L"before";
  commands.SwitchHistory(fake::kBrowser);  // shown already: nothing happens
  EXPECT_EQ(form.status, L"before");

  commands.SwitchHistory(fake::kExplorer);
  ExpectShown(fake::kExplorer, kPaths, false, L"to Explorer's");
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.switch_questions_asked, 0);

  commands.SwitchHistory(fake::kBrowser);
  ExpectShown(fake::kBrowser, kUrls, false, L"back");
  // The browser's entries have their times again: a write keeps them.
  form.edit_text = L"http://c.example/";
  AddEntry(form);
  commands.Write();
  Values times = Times(2);
  times[L"url3"] = {Data::kBinary, {0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0xDC, 0x01}};
  EXPECT_EQ(Key(kTimesKey), times);
  EXPECT_EQ(data.open_objects + profiles.data.open_objects, 0);
}

TEST_F(HistorySwitch, SwitchingWithChangesAsksFirst) {
  struct Case {
    const wchar_t* name;
    QuestionAnswer answer;
    bool switched;
    bool written;
  };
  const Case cases[] = {
      {L"yes", QuestionAnswer::Yes, true, true},
      {L"no", QuestionAnswer::No, true, false},
      {L"cancel", QuestionAnswer::Cancel, false, false},
  };
  for (const Case& c : cases) {
    data.keys[kUrlsKey] = UrlValues(kUrls);
    form.Reset();
    MainCommands window(form, env);
    window.Start();
    form.item_index = 0;
    window.DeleteSelected();
    form.switch_answer = c.answer;
    window.SwitchHistory(fake::kExplorer);

    EXPECT_EQ(form.switch_questions_asked, 1) << c.name;
    EXPECT_EQ(data.keys.at(kUrlsKey), UrlValues(c.written ? Items{kUrls[1]} : kUrls)) << c.name;
    EXPECT_EQ(window.Shown(), c.switched ? fake::kExplorer : fake::kBrowser) << c.name;
    EXPECT_EQ(form.marked_history, window.Shown()) << c.name;
    EXPECT_EQ(form.items, c.switched ? kPaths : Items{kUrls[1]}) << c.name;
    EXPECT_EQ(form.caption, Caption(!c.switched, window.Shown())) << c.name;
    EXPECT_EQ(form.status, c.switched ? FromCp932(text::kStatusRegistryRead.japanese)
                                      : FromCp932(text::kStatusDeletedPrefix.japanese) + kUrls[0])
        << c.name;
  }
  EXPECT_EQ(Key(kPathsKey), UrlValues(kPaths));
}

TEST_F(HistorySwitch, AFailingWriteOnYesStaysOnTheHistoryShown) {
  commands.Start();
  DeleteFirst();
  data.failing_values.insert(L"url1");
  form.switch_answer = QuestionAnswer::Yes;
  EXPECT_EQ(ErrorOf([&] { commands.SwitchHistory(fake::kExplorer); }),
            FormatText(text::kErrorCannotSetValue, L"url1"));
  ExpectShown(fake::kBrowser, {kUrls[1]}, true, L"after the error");
  EXPECT_EQ(form.status, FromCp932(text::kStatusDeletedPrefix.japanese) + kUrls[0]);
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(HistorySwitch, WritingExplorersHistoryLeavesTheBrowsersKeysAlone) {
  StoreView(L"Explorer");
  data.keys[kPathsKey][L"other"] = Data::Sz(L"dropped by the write");
  commands.Start();
  DeleteFirst();
  EXPECT_EQ(form.caption, Caption(true, fake::kExplorer));
  form.answer = QuestionAnswer::Yes;
  EXPECT_TRUE(commands.ConfirmClose());  // the marker is seen in Explorer's caption
  EXPECT_EQ(form.questions_asked, 1);

  EXPECT_EQ(Key(kPathsKey), UrlValues({kPaths[1], kPaths[2]}));
  EXPECT_EQ(Key(kUrlsKey), UrlValues(kUrls));
  EXPECT_EQ(Key(kTimesKey), Times(kUrls.size()));
  EXPECT_EQ(form.caption, Caption(false, fake::kExplorer));
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
}

TEST_F(HistorySwitch, ExplorersHistoryFollowsTheStoreRules) {
  // Read up to the first gap; a number stops the read with the same error.
  data.keys[kPathsKey] = UrlValues({L"C:\\", L"D:\\"});
  data.SetString(kPathsKey, L"url4", L"E:\\");
  StoreView(L"Explorer");
  commands.Start();
  EXPECT_EQ(form.items, (Items{L"C:\\", L"D:\\"}));
  data.SetRaw(kPathsKey, L"url2", Data::kDword, {1, 0, 0, 0});
  EXPECT_EQ(ErrorOf([&] { commands.Reload(); }), FormatText(text::kErrorWrongDataType, L"url2"));
  EXPECT_EQ(form.items, Items{L"C:\\"});

  // A missing key is created by the write; no times key appears.
  data.keys.clear();
  form.edit_text = L"F:\\";
  AddEntry(form);
  commands.Write();
  EXPECT_EQ(Key(kPathsKey), UrlValues({L"C:\\", L"F:\\"}));
  EXPECT_EQ(data.keys.size(), 1u);
}

// The browser's entries are not Explorer's: a history without a key shows an
// empty list after the switch, where a reload would keep the list.
TEST_F(HistorySwitch, SwitchingToAMissingHistoryShowsAnEmptyList) {
  data.keys.erase(kPathsKey);
  commands.Start();
  commands.SwitchHistory(fake::kExplorer);
  ExpectShown(fake::kExplorer, {}, false, L"switched");
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_FALSE(data.HasKey(kPathsKey));
}

TEST_F(HistorySwitch, SilentRunClearsTheBrowsersHistoryOnly) {
  StoreView(L"Explorer");
  arguments = {L"/s"};
  commands.Start();
  EXPECT_TRUE(form.activation_bound);
  EXPECT_EQ(Key(kUrlsKey), Values{});
  EXPECT_EQ(Key(kPathsKey), UrlValues(kPaths));
  commands.SaveOption();
  EXPECT_EQ(*profiles.data.FindValue(kSettings, L"Option", L"View"), L"Explorer");

  // A silent run that stopped at an error stays open; the other history
  // shown there is not cleared.
  data.keys[kUrlsKey] = UrlValues(kUrls);
  data.SetRaw(kUrlsKey, L"url2", Data::kDword, {1, 0, 0, 0});
  form.Reset();
  MainCommands stopped(form, env);
  form.on_click_clear_all = [&] { stopped.ClearAll(); };
  form.on_click_write = [&] { stopped.Write(); };
  EXPECT_EQ(ErrorOf([&] { stopped.Start(); }), FormatText(text::kErrorWrongDataType, L"url2"));
  stopped.SwitchHistory(fake::kExplorer);
  EXPECT_EQ(form.items, kPaths);
  EXPECT_FALSE(form.activation_bound);
  EXPECT_EQ(Key(kPathsKey), UrlValues(kPaths));
}

TEST_F(HistorySwitch, TheCloseRemembersTheHistoryShown) {
  commands.Start();
  commands.SaveOption();
  EXPECT_EQ(profiles.data.Text(kSettings), L"[Option]\r\nStartUp=0\r\n");

  commands.SwitchHistory(fake::kExplorer);
  commands.SaveOption();
  EXPECT_EQ(profiles.data.Text(kSettings), L"[Option]\r\nStartUp=0\r\nView=Explorer\r\n");

  commands.SwitchHistory(fake::kBrowser);
  commands.SaveOption();
  EXPECT_EQ(profiles.data.Text(kSettings), L"[Option]\r\nStartUp=0\r\n");
  EXPECT_EQ(profiles.data.open_objects, 0);
}

TEST_F(HistorySwitch, AnUnwritableSettingsFileFailsOnceAtTheStartUpKey) {
  StoreView(L"Explorer");
  commands.Start();
  profiles.data.unwritable.insert(kSettings);
  profiles.data.key_writes = 0;
  EXPECT_EQ(ErrorOf([&] { commands.SaveOption(); }), FormatText(text::kErrorCannotWriteFile, kSettings));
  EXPECT_EQ(profiles.data.key_writes, 1);
}

// A later version's name stays while the window ends on the history shown in
// its place; a close on another history names that one.
TEST_F(HistorySwitch, AViewNameThisProgramDoesNotKnowIsKept) {
  StoreView(L"LaterHistory");
  commands.Start();
  ASSERT_EQ(commands.Shown(), fake::kBrowser);
  commands.SaveOption();
  EXPECT_EQ(profiles.data.Text(kSettings), L"[Option]\r\nView=LaterHistory\r\nStartUp=0\r\n");

  commands.SwitchHistory(fake::kExplorer);
  commands.SaveOption();
  EXPECT_EQ(profiles.data.Text(kSettings), L"[Option]\r\nView=Explorer\r\nStartUp=0\r\n");
}

// The notice that File Explorer's windows may undo the write stays on the
// status line after the switch the write was asked for.
TEST_F(HistorySwitch, TheSwitchQuestionsWriteKeepsTheExplorerNotice) {
  for (const bool window_open : {true, false}) {
    SCOPED_TRACE(window_open ? "a window open" : "no window open");
    env.explorer_window_open = [&] { return window_open; };
    StoreView(L"Explorer");
    form.Reset();
    MainCommands run(form, env);
    run.Start();
    form.item_index = 0;
    run.DeleteSelected();
    form.switch_answer = QuestionAnswer::Yes;
    run.SwitchHistory(fake::kBrowser);
    EXPECT_EQ(run.Shown(), fake::kBrowser);
    EXPECT_EQ(Key(kPathsKey), UrlValues({kPaths[1], kPaths[2]}));
    EXPECT_EQ(form.status, FromCp932((window_open ? text::kStatusWrittenExplorerOpen : text::kStatusRegistryRead).japanese));
    data.keys[kPathsKey] = UrlValues(kPaths);
  }
}

}  // namespace
}  // namespace kestrove
