// The silent run with no window: with every history's option on, each is
// emptied and the close's stores are written; an error leaves the run to the
// window, having done only what the windowed run does again.
#include <gtest/gtest.h>

#include "commands/history_editor.h"
#include "commands/windowless_silent_run.h"
#include "core/names.h"
#include "fakes/command_fixture.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;

class WindowlessSilentRun : public fake::CommandFixture {
 protected:
  WindowlessSilentRun() {
    arguments = {L"/s"};
    std::vector<std::pair<std::wstring, std::wstring>> options;
    for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
      options.emplace_back(std::wstring(name::kStartUpKey) + KindOf(history).view_name, L"-1");
      EXPECT_EQ(Editor(history).Write({L"entry"}, true).outcome, HistoryEditor::Outcome::Written);
    }
    profiles.data.files[kSettings] = {{L"Option", options}};
  }
  static std::wstring KeyOf(HistoryRow history) { return Key(KindOf(history).key_path); }
  HistoryEditor Editor(HistoryRow history) { return HistoryEditor(history, StoreContextOf(env)); }
  std::vector<std::wstring> Read(HistoryRow history) {
    VectorSink sink;
    Editor(history).Read(sink);
    return sink.entries;
  }
  static constexpr wchar_t kSettings[] = L"C:\\Kestrove\\kestro.ini";
};

TEST_F(WindowlessSilentRun, EmptiesEveryTickedHistoryAndWritesWhatTheCloseWrites) {
  ASSERT_TRUE(RunSilentlyWithoutWindow(env));
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    EXPECT_TRUE(Read(history).empty()) << history;
    if (KindOf(history).key_path) {
      EXPECT_TRUE(data.HasKey(KeyOf(history))) << history;
    }
  }
  const auto* autostart = data.Find(Data::Path(RootKey::LocalMachine, name::kRunKey), name::kAutostartValue);
  ASSERT_NE(autostart, nullptr);
  EXPECT_EQ(*autostart, Data::Sz(L"\"C:\\Kestrove\\kestro.exe\" /s"));
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    const std::wstring key = std::wstring(name::kStartUpKey) + KindOf(history).view_name;
    const std::wstring* stored = profiles.data.FindValue(kSettings, L"Option", key);
    EXPECT_TRUE(stored && *stored == L"-1") << key;
  }
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(WindowlessSilentRun, AnErrorLeavesTheRunToTheWindow) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"a value of the wrong type", [&] { data.SetRaw(KeyOf(fake::kBrowser), L"url1", Data::kDword, {1, 0, 0, 0}); }},
      {"an option that is no truth value", [&] { profiles.data.files[kSettings][0].second[1].second = L"maybe"; }},
      {"a run key that takes no value", [&] {
         data.locked_keys = {Data::Path(RootKey::LocalMachine, name::kRunKey), Data::Path(RootKey::CurrentUser, name::kRunKey)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto keys = data.keys;
    const auto files = profiles.data.files;
    c.arrange();
    EXPECT_FALSE(RunSilentlyWithoutWindow(env));
    EXPECT_EQ(data.open_objects, 0);
    data.keys = keys;
    data.locked_keys.clear();
    profiles.data.files = files;
  }
}

}  // namespace
}  // namespace kestrove
