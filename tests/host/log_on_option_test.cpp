// The log-on option of each history: the check box of the history shown, the
// settings file's StartUp keys, the one autostart value, and which histories
// a silent run clears.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/command_fixture.h"
#include "fakes/url_values.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;

using fake::UrlValues;

class LogOnOption : public fake::CommandFixture {
 protected:
  const std::wstring ini = L"C:\\Kestrove\\kestro.ini";
  const std::wstring urls = Key(name::kTypedUrlsKey);
  const std::wstring paths = Key(name::kTypedPathsKey);
  const std::wstring machine_run = Data::Path(RootKey::LocalMachine, name::kRunKey);

  void Settings(const std::vector<std::pair<std::wstring, std::wstring>>& option) {
    profiles.data.files[ini] = {{L"Option", option}};
  }
  std::optional<std::wstring> Stored(const std::wstring& key) {
    const auto* value = profiles.data.FindValue(ini, L"Option", key);
    return value ? std::optional<std::wstring>(*value) : std::nullopt;
  }
  bool Autostart() const { return data.Find(machine_run, L"kestro") != nullptr; }
};

TEST_F(LogOnOption, TheBoxShowsTheTickAndTheTextOfTheHistoryShown) {
  commands.Start();
  EXPECT_EQ(form.option_text, FromCp932(text::kCheckClearAtStart.japanese));
  form.option = true;  // ticked by hand on the browser's history
  commands.SwitchHistory(fake::kExplorer);
  EXPECT_FALSE(form.option);
  EXPECT_EQ(form.option_text, FromCp932(text::kCheckClearHistoryAtStart.japanese));
  commands.SwitchHistory(fake::kBrowser);
  EXPECT_TRUE(form.option);
  EXPECT_EQ(form.option_text, FromCp932(text::kCheckClearAtStart.japanese));
}

// A stored value replaces a tick by hand. None leaves the browser's box as it
// is (its value is written at every close); on any other history none is off.
TEST_F(LogOnOption, AReloadReadsTheShownHistorysOption) {
  Settings({{L"StartUpExplorer", L"-1"}});
  commands.Start();
  EXPECT_FALSE(form.option);
  commands.SwitchHistory(fake::kExplorer);
  EXPECT_TRUE(form.option);
  form.option = false;
  commands.Reload();
  EXPECT_TRUE(form.option);

  Settings({{L"StartUpExplorer", L""}});
  form.option = false;
  commands.Reload();
  EXPECT_FALSE(form.option);

  for (const HistoryRow history : {fake::kExplorer, fake::kBrowser}) {
    SCOPED_TRACE(KindOf(history).view_name);
    commands.SwitchHistory(history);
    Settings({{L"Other", L"1"}});
    form.option = true;  // ticked by hand, not stored
    commands.Reload();
    EXPECT_EQ(form.option, history == fake::kBrowser);
  }
  commands.SwitchHistory(fake::kExplorer);

  Settings({{L"StartUpExplorer", L"maybe"}});
  try {
    commands.Reload();
    ADD_FAILURE() << "no error";
  } catch (const ConvertError& error) {
    EXPECT_EQ(error.Message(), FormatText(text::kErrorNotBoolean, L"maybe"));
  }
}

TEST_F(LogOnOption, ACloseWritesEachShownHistorysTickAndOneAutostartValue) {
  struct Case {
    bool browser, explorer;
    const wchar_t* file;  // the settings file afterwards
  };
  const Case cases[] = {
      {false, false, L"[Option]\r\nStartUp=0\r\nView=Explorer\r\n"},
      {true, false, L"[Option]\r\nStartUp=-1\r\nView=Explorer\r\n"},
      {false, true, L"[Option]\r\nStartUp=0\r\nStartUpExplorer=-1\r\nView=Explorer\r\n"},
      {true, true, L"[Option]\r\nStartUp=-1\r\nStartUpExplorer=-1\r\nView=Explorer\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "browser " << c.browser << ", explorer " << c.explorer);
    profiles.data.files.clear();
    data.keys.clear();
    MainCommands run(form, env);
    form.Reset();
    run.Start();
    form.option = c.browser;
    run.SwitchHistory(fake::kExplorer);
    form.option = c.explorer;
    run.SaveOption();
    EXPECT_EQ(profiles.data.Text(ini), c.file);
    EXPECT_EQ(Autostart(), c.browser || c.explorer);
  }
}

// A history not shown in this run keeps its stored option, which keeps the
// autostart value; unticking it once shown removes its key.
TEST_F(LogOnOption, AnOptionNotShownInThisRunStaysAsStored) {
  Settings({{L"StartUp", L"0"}, {L"StartUpExplorer", L"-1"}});
  commands.Start();
  commands.SaveOption();
  EXPECT_EQ(profiles.data.Text(ini), L"[Option]\r\nStartUp=0\r\nStartUpExplorer=-1\r\n");
  EXPECT_TRUE(Autostart());

  MainCommands later(form, env);
  later.Start();
  later.SwitchHistory(fake::kExplorer);
  form.option = false;
  later.SwitchHistory(fake::kBrowser);
  later.SaveOption();
  EXPECT_EQ(profiles.data.Text(ini), L"[Option]\r\nStartUp=0\r\n");
  EXPECT_FALSE(Autostart());
}

TEST_F(LogOnOption, ASilentRunClearsTheHistoriesWhoseOptionIsOn) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> option;
    bool browser_cleared, explorer_cleared;
  };
  const Case cases[] = {
      {"no settings file", {}, true, false},
      {"the browser's", {{L"StartUp", L"-1"}}, true, false},
      {"every option off", {{L"StartUp", L"0"}, {L"StartUpExplorer", L"0"}}, true, false},
      {"Explorer's only", {{L"StartUp", L"0"}, {L"StartUpExplorer", L"-1"}}, false, true},
      {"both", {{L"StartUp", L"True"}, {L"startupexplorer", L"1"}}, true, true},
  };
  arguments = {L"/s"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.keys.clear();
    data.keys[urls] = UrlValues({L"http://a.example/"});
    data.keys[paths] = UrlValues({L"C:\\"});
    profiles.data.files.clear();
    if (!c.option.empty()) Settings(c.option);
    form.Reset();
    MainCommands run(form, env);
    form.on_click_clear_all = [&] { run.ClearAll(); };
    form.on_click_write = [&] { run.Write(); };
    run.Start();
    EXPECT_EQ(data.keys.at(urls), c.browser_cleared ? Values{} : UrlValues({L"http://a.example/"}));
    EXPECT_EQ(data.keys.at(paths), c.explorer_cleared ? Values{} : UrlValues({L"C:\\"}));
    EXPECT_TRUE(form.activation_bound);
    EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
  }
}

// A run that never shows the browser's history writes back its stored tick:
// both histories stay cleared at the next log-on.
TEST_F(LogOnOption, ARunThatNeverShowsTheBrowsersHistoryKeepsItsStoredTick) {
  Settings({{L"StartUp", L"-1"}, {L"StartUpRun", L"-1"}, {L"View", L"Explorer"}});
  commands.Start();
  ASSERT_EQ(commands.Shown(), fake::kExplorer);
  commands.SaveOption();
  EXPECT_EQ(Stored(L"StartUp"), L"-1");
  EXPECT_EQ(Stored(L"StartUpRun"), L"-1");
  EXPECT_TRUE(Autostart());
}

// A value that is no truth value, whichever history's, stops the run before
// anything is emptied, as it stops an ordinary start: the window stays open
// on that history, read, and nothing is cleared.
TEST_F(LogOnOption, ASilentRunMeetsAnOptionThatIsNoTruthValueAsAStartDoes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> option;
    HistoryRow shown;
    const wchar_t* value;
  };
  const Case cases[] = {
      {"the browser's", {{L"StartUp", L"garbage"}, {L"StartUpExplorer", L"-1"}}, fake::kBrowser, L"garbage"},
      {"Explorer's", {{L"StartUp", L"-1"}, {L"StartUpExplorer", L"maybe"}}, fake::kExplorer, L"maybe"},
  };
  arguments = {L"/s"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.keys.clear();
    data.keys[urls] = UrlValues({L"http://a.example/"});
    data.keys[paths] = UrlValues({L"C:\\"});
    profiles.data.files.clear();
    Settings(c.option);
    form.Reset();
    MainCommands run(form, env);
    form.on_click_clear_all = [&] { run.ClearAll(); };
    form.on_click_write = [&] { run.Write(); };
    try {
      run.Start();
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& error) {
      EXPECT_EQ(error.Message(), FormatText(text::kErrorNotBoolean, c.value));
    }
    EXPECT_EQ(data.keys.at(urls), UrlValues({L"http://a.example/"}));
    EXPECT_EQ(data.keys.at(paths), UrlValues({L"C:\\"}));
    EXPECT_EQ(run.Shown(), c.shown);
    EXPECT_EQ(form.items, c.shown == fake::kBrowser ? std::vector<std::wstring>{L"http://a.example/"}
                                                    : std::vector<std::wstring>{L"C:\\"});
    EXPECT_FALSE(form.activation_bound);
  }
}

// An error in one history stops there: the window stays open on it, and the
// silent run does not close.
TEST_F(LogOnOption, ASilentRunThatFailsOnAHistoryStaysOnIt) {
  arguments = {L"/s"};
  Settings({{L"StartUp", L"-1"}, {L"StartUpExplorer", L"-1"}});
  data.keys[urls] = UrlValues({L"http://a.example/"});
  data.keys[paths] = {{L"url1", {Data::kDword, {1, 0, 0, 0}}}};
  EXPECT_THROW(commands.Start(), RegistryError);
  EXPECT_EQ(data.keys.at(urls), Values{});
  EXPECT_EQ(commands.Shown(), fake::kExplorer);
  EXPECT_FALSE(form.activation_bound);
}

// A machine entry the user may not remove: the close says so, naming the
// key, and completes.
TEST_F(LogOnOption, AnEntryThatCannotBeRemovedIsSaidAtTheClose) {
  data.SetString(machine_run, L"kestro", L"\"C:\\Kestrove\\kestro.exe\" /s");
  data.read_only_keys.insert(machine_run);
  Settings({{L"StartUp", L"-1"}});
  commands.Start();
  form.option = false;
  EXPECT_EQ(commands.SaveOption(),
            std::vector<std::wstring>{FormatText(text::kNoticeRunEntryStays,
                                                 L"HKEY_LOCAL_MACHINE\\" + KeyName(name::kRunKey))});
  EXPECT_TRUE(Autostart());
  EXPECT_EQ(Stored(L"StartUp"), L"0");
  data.read_only_keys.clear();
  EXPECT_EQ(commands.SaveOption(), std::vector<std::wstring>{});
  EXPECT_FALSE(Autostart());
}

}  // namespace
}  // namespace kestrove
