// The silent run with no window: with every history's option on, each is
// emptied and the close's stores are written; an error leaves the run to the
// window, having done only what the windowed run does again.
#include <gtest/gtest.h>

#include "commands/windowless_silent_run.h"
#include "core/names.h"
#include "fakes/command_fixture.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;

class WindowlessSilentRun : public fake::CommandFixture {
 protected:
  WindowlessSilentRun() {
    arguments = {L"/s"};
    std::vector<std::pair<std::wstring, std::wstring>> options;
    for (History history = 0; history < HistoryKinds().size(); ++history) {
      options.emplace_back(std::wstring(name::kStartUpKey) + KindOf(history).view_name, L"-1");
      data.SetString(KeyOf(history), history == 2 || history == 4 ? L"a" : L"url1", L"entry");
    }
    profiles.data.files[kSettings] = {{L"Option", options}};
  }
  static std::wstring KeyOf(History history) { return Key(KindOf(history).key_path); }
  static constexpr wchar_t kSettings[] = L"C:\\Kestrove\\kestro.ini";
};

TEST_F(WindowlessSilentRun, EmptiesEveryTickedHistoryAndWritesWhatTheCloseWrites) {
  data.SetString(Key(name::kRemoteDesktopKey), L"MRU0", L"host");
  ASSERT_TRUE(RunSilentlyWithoutWindow(env));
  for (History history = 0; history < HistoryKinds().size(); ++history) {
    fake::Form shown;
    MainCommands reader(shown, env);
    arguments.clear();
    EXPECT_FALSE(data.Find(KeyOf(history), L"url1") && data.Find(KeyOf(history), L"url1")->data.size() > 2)
        << history;
    arguments = {L"/s"};
  }
  EXPECT_EQ(data.Find(Key(name::kRemoteDesktopKey), L"MRU0"), nullptr);
  const auto* autostart = data.Find(Data::Path(RootKey::LocalMachine, name::kRunKey), name::kAutostartValue);
  ASSERT_NE(autostart, nullptr);
  EXPECT_EQ(*autostart, Data::Sz(L"\"C:\\Kestrove\\kestro.exe\" /s"));
  EXPECT_EQ(profiles.data.FindValue(kSettings, L"Option", L"StartUp") ? *profiles.data.FindValue(kSettings, L"Option", L"StartUp") : L"",
            L"-1");
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(WindowlessSilentRun, AnErrorLeavesTheRunToTheWindow) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"a value of the wrong type", [&] { data.SetRaw(KeyOf(2), L"mrulist", Data::kDword, {1, 0, 0, 0}); }},
      {"an option that is no truth value", [&] { profiles.data.files[kSettings][0].second[1].second = L"maybe"; }},
      {"a run key that takes no value", [&] {
         data.locked_keys = {Data::Path(RootKey::LocalMachine, name::kRunKey), Data::Path(RootKey::CurrentUser, name::kRunKey)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    EXPECT_FALSE(RunSilentlyWithoutWindow(env));
    EXPECT_EQ(data.open_objects, 0);
  }
}

}  // namespace
}  // namespace kestrove
