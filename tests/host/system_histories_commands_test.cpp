// The window's commands on the histories Windows keeps for its own boxes
// (the Run box, Remote Desktop Connection, Map Network Drive): shown from
// View=, edited and written in their formats with the browser's keys left
// byte for byte, the refusal of a list longer than the Run box's format
// holds, and the notice after writing File Explorer's history while one of
// its windows is open. Against the fake registry, settings file and window.
#include <gtest/gtest.h>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/command_fixture.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;  // by lower-case name
using Items = std::vector<std::wstring>;

constexpr wchar_t kSettings[] = L"C:\\Kestrove\\kestro.ini";
constexpr wchar_t kListFile[] = L"C:\\lists\\many.ul";

std::wstring Japanese(const text::Text& text) { return FromCp932(text.japanese); }

class SystemHistories : public fake::CommandFixture {
 protected:
  SystemHistories() {
    data.keys[kUrls] = {{L"url1", Data::Sz(L"http://a.example/")}};
    data.keys[kTimes] = {{L"url1", {Data::kBinary, {1, 2, 3, 4, 5, 6, 7, 8}}}};
    data.keys[kRun] = {{L"a", Data::Sz(L"notepad\\1")},
                       {L"b", Data::Sz(L"typed by hand")},
                       {L"mrulist", Data::Sz(L"ba")},
                       {L"other", Data::Sz(L"kept")}};
  }
  void StartOn(const wchar_t* view) {
    profiles.data.files[kSettings] = {{L"Option", {{L"View", view}}}};
    commands.Start();
  }
  void Add(const std::wstring& entry) {
    form.edit_text = entry;
    AddEntry(form);
  }
  void OpenListOf(std::size_t count) {
    std::vector<std::pair<std::wstring, std::wstring>> lines;
    for (std::size_t i = 1; i <= count; ++i) lines.emplace_back(L"url" + std::to_wstring(i), L"cmd" + std::to_wstring(i));
    profiles.data.files[kListFile] = {{L"URLs", lines}};
    commands.OpenListFile(kListFile);
  }
  std::wstring Caption(bool changed, const text::Text& suffix) {
    return Japanese(changed ? text::kCaptionChanged : text::kCaption) + Japanese(suffix);
  }

  const std::wstring kUrls = Key(name::kTypedUrlsKey);
  const std::wstring kTimes = Key(name::kTypedUrlsTimeKey);
  const std::wstring kRun = Key(name::kRunMruKey);
};

TEST_F(SystemHistories, EachIsShownFromItsViewNameAndRememberedAtClose) {
  data.keys[Key(name::kRemoteDesktopKey)] = {{L"mru0", Data::Sz(L"host-a:3390")}, {L"mru1", Data::Sz(L"10.0.0.2")}};
  data.keys[Key(name::kMapNetworkDriveMruKey)] = {{L"a", Data::Sz(L"\\\\nas\\music")}, {L"mrulist", Data::Sz(L"a")}};
  struct Case {
    const wchar_t* view;
    const text::Text& suffix;
    Items items;
  };
  const Case cases[] = {
      {L"Run", text::kCaptionRun, {L"typed by hand", L"notepad"}},
      {L"RemoteDesktop", text::kCaptionRemoteDesktop, {L"host-a:3390", L"10.0.0.2"}},
      {L"NetworkDrive", text::kCaptionNetworkDrive, {L"\\\\nas\\music"}},
  };
  for (const Case& c : cases) {
    form.Reset();
    MainCommands run(form, env);
    profiles.data.files[kSettings] = {{L"Option", {{L"View", c.view}}}};
    run.Start();
    EXPECT_EQ(run.Shown(), HistoryNamed(c.view)) << c.view;
    EXPECT_EQ(form.marked_history, HistoryNamed(c.view)) << c.view;
    EXPECT_EQ(form.items, c.items) << c.view;
    EXPECT_EQ(form.caption, Caption(false, c.suffix)) << c.view;
    Add(L"edited");
    EXPECT_EQ(form.caption, Caption(true, c.suffix)) << c.view;

    profiles.data.files.clear();
    run.SwitchHistory(fake::kBrowser);  // No to the switch question drops the edit
    run.SwitchHistory(*HistoryNamed(c.view));
    run.SaveOption();
    EXPECT_EQ(*profiles.data.FindValue(kSettings, L"Option", L"View"), c.view) << c.view;
  }
}

TEST_F(SystemHistories, WritingTheRunBoxKeepsItsSuffixesAndTheBrowsersKeys) {
  const Values urls = data.keys.at(kUrls), times = data.keys.at(kTimes);
  StartOn(L"Run");
  Add(L"calc");
  ASSERT_EQ(form.items, (Items{L"typed by hand", L"notepad", L"calc"}));
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(form.status, Japanese(text::kStatusRegistryWritten));
  EXPECT_EQ(form.caption, Caption(false, text::kCaptionRun));
  // The entries read keep their letters.
  EXPECT_EQ(data.keys.at(kRun), (Values{{L"a", Data::Sz(L"notepad\\1")},
                                        {L"b", Data::Sz(L"typed by hand")},
                                        {L"c", Data::Sz(L"calc\\1")},
                                        {L"mrulist", Data::Sz(L"bac")},
                                        {L"other", Data::Sz(L"kept")}}));

  // Cleared and typed again, every entry is new.
  commands.ClearAll();
  Add(L"typed by hand");
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(data.keys.at(kRun), (Values{{L"d", Data::Sz(L"typed by hand\\1")},
                                        {L"mrulist", Data::Sz(L"d")},
                                        {L"other", Data::Sz(L"kept")}}));
  EXPECT_EQ(data.keys.at(kUrls), urls);
  EXPECT_EQ(data.keys.at(kTimes), times);
}

TEST_F(SystemHistories, AListFilesEntriesAreWrittenWithTheSuffix) {
  StartOn(L"Run");
  OpenListOf(2);
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(data.keys.at(kRun), (Values{{L"c", Data::Sz(L"cmd1\\1")},
                                        {L"d", Data::Sz(L"cmd2\\1")},
                                        {L"mrulist", Data::Sz(L"cd")},
                                        {L"other", Data::Sz(L"kept")}}));
}

TEST_F(SystemHistories, MoreThan26EntriesAreRefusedWithTheMarkerAsItWas) {
  StartOn(L"Run");
  OpenListOf(28);
  ASSERT_EQ(form.caption, Caption(false, text::kCaptionRun));
  data.SetString(kRun, L"z", L"changed by another program");  // would ask to overwrite
  const Values changed = data.keys.at(kRun);
  EXPECT_FALSE(commands.Write());
  EXPECT_EQ(form.status, Japanese(text::kStatusTooManyEntries));
  EXPECT_EQ(form.caption, Caption(false, text::kCaptionRun));
  EXPECT_EQ(form.items.size(), 28u);
  EXPECT_EQ(form.overwrite_questions, 0);
  EXPECT_EQ(data.keys.at(kRun), changed);

  // 27, marked: the close question's Yes keeps the window open.
  form.item_index = 27;
  commands.DeleteSelected();
  ASSERT_EQ(form.caption, Caption(true, text::kCaptionRun));
  form.answer = QuestionAnswer::Yes;
  EXPECT_FALSE(commands.ConfirmClose());
  EXPECT_EQ(form.status, Japanese(text::kStatusTooManyEntries));
  EXPECT_EQ(form.caption, Caption(true, text::kCaptionRun));
  EXPECT_EQ(data.keys.at(kRun), changed);

  form.item_index = 0;
  commands.DeleteSelected();
  ASSERT_TRUE(commands.Write());
  // The letters MRUList did not name first, then those of the old entries.
  EXPECT_EQ(data.keys.at(kRun).at(L"mrulist"), Data::Sz(L"cdefghijklmnopqrstuvwxyzab"));
  EXPECT_EQ(form.status, Japanese(text::kStatusRegistryWritten));
}

TEST_F(SystemHistories, WritingExplorersHistoryWhileAWindowOfItIsOpenSaysItMayBeUndone) {
  bool window_open = true;
  env.explorer_window_open = [&] { return window_open; };
  struct Case {
    const wchar_t* view;
    bool window_open;
    const text::Text& status;
  };
  const Case cases[] = {
      {L"Explorer", true, text::kStatusWrittenExplorerOpen},
      {L"Explorer", false, text::kStatusRegistryWritten},
      {L"", true, text::kStatusRegistryWritten},
      {L"Run", true, text::kStatusRegistryWritten},
      {L"RemoteDesktop", true, text::kStatusRegistryWritten},
      {L"NetworkDrive", true, text::kStatusRegistryWritten},
  };
  for (const Case& c : cases) {
    form.Reset();
    MainCommands run(form, env);
    profiles.data.files[kSettings] = {{L"Option", {{L"View", c.view}}}};
    run.Start();
    form.edit_text = L"C:\\new";
    AddEntry(form);
    window_open = c.window_open;
    ASSERT_TRUE(run.Write()) << c.view;
    EXPECT_EQ(form.status, Japanese(c.status)) << c.view << " " << c.window_open;
  }
}

// Add stops at each history's own limit, with the sentence naming it; the
// words of the list's sentences follow the history shown.
TEST_F(SystemHistories, AddStopsAtEachHistorysOwnLimit) {
  struct Case {
    const wchar_t* view;
    std::size_t limit;
    std::wstring refused;
  };
  const Case cases[] = {
      {L"Explorer", 25, L"\u3053\u306E\u5C65\u6B74\u306B\u8FFD\u52A0\u3067\u304D\u308B\u306E\u306F25\u4EF6\u307E\u3067\u3067\u3059\u3002"},
      {L"Run", 26, L"\u3053\u306E\u5C65\u6B74\u306B\u8FFD\u52A0\u3067\u304D\u308B\u306E\u306F26\u4EF6\u307E\u3067\u3067\u3059\u3002"},
      {L"RemoteDesktop", 10, L"\u3053\u306E\u5C65\u6B74\u306B\u8FFD\u52A0\u3067\u304D\u308B\u306E\u306F10\u4EF6\u307E\u3067\u3067\u3059\u3002"},
      {L"NetworkDrive", 26, L"\u3053\u306E\u5C65\u6B74\u306B\u8FFD\u52A0\u3067\u304D\u308B\u306E\u306F26\u4EF6\u307E\u3067\u3067\u3059\u3002"},
      // The browser's sentence stays as it was, number and all.
      {L"", 15, Japanese(text::kStatusListFull)},
  };
  for (const Case& c : cases) {
    form.Reset();
    MainCommands run(form, env);
    profiles.data.files[kSettings] = {{L"Option", {{L"View", c.view}}}};
    run.Start();
    std::vector<std::pair<std::wstring, std::wstring>> lines;
    for (std::size_t i = 1; i < c.limit; ++i) lines.emplace_back(L"url" + std::to_wstring(i), L"e" + std::to_wstring(i));
    profiles.data.files[kListFile] = {{L"URLs", lines}};
    run.OpenListFile(kListFile);
    Add(L"last");
    EXPECT_EQ(form.items.size(), c.limit) << c.view;
    Add(L"one more");
    EXPECT_EQ(form.items.size(), c.limit) << c.view;
    EXPECT_EQ(form.status, c.refused) << c.view;
    EXPECT_EQ(form.edit_text, L"") << c.view;
  }
}

TEST_F(SystemHistories, TheListsSentencesSpeakOfEntries) {
  StartOn(L"Run");
  Add(L"typed by hand");
  EXPECT_EQ(form.status, Japanese(text::kStatusRepeatedEntry));
  Add(L"calc");
  EXPECT_EQ(form.status, Japanese(text::kStatusEntryAddedPrefix) + L"calc");
  form.item_index = -1;
  commands.DeleteSelected();
  EXPECT_EQ(form.status, Japanese(text::kStatusNoEntrySelected));
  form.item_index = 0;
  commands.DeleteSelected();
  EXPECT_EQ(form.status, Japanese(text::kStatusEntryDeletedPrefix) + L"typed by hand");
  commands.ClearAll();
  EXPECT_EQ(form.status, Japanese(text::kStatusAllEntriesCleared));
  commands.ClearAll();
  EXPECT_EQ(form.status, Japanese(text::kStatusNoEntriesToClear));
  // Back on the browser's history, the browser's words.
  form.switch_answer = QuestionAnswer::No;
  commands.SwitchHistory(kDefaultHistory);
  commands.ClearAll();
  commands.ClearAll();
  EXPECT_EQ(form.status, Japanese(text::kStatusNothingToClear));
}

}  // namespace
}  // namespace kestrove
