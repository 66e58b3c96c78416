// The stored option: text to truth value, the executable folder, and writing
// the autostart value and the settings file at close.
#include <gtest/gtest.h>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/path.h"
#include "core/texts.h"
#include "fakes/fakes.h"
#include "stores/bool_text.h"
#include "stores/settings_store.h"

namespace kestrove {
namespace {

// Any number other than zero is true, whatever its notation, and the words true and false are
// accepted in any case. Blanks around a number are allowed, but blanks alone, hexadecimal and
// trailing characters are refused.
TEST(StrToBool, NumbersWordsAndRefusals) {
  struct Case {
    std::wstring text;
    int expected;  // 1 true, 0 false, -1 ConvertError
  };
  const Case cases[] = {
      {L"-1", 1},   {L"0", 0},     {L"1", 1},      {L"2", 1},       {L"0.5", 1},     {L"0.0", 0},
      {L"-0.00", 0}, {L"1e3", 1},  {L"0E5", 0},    {L" 7 ", 1},     {L"+3", 1},      {L".5", 1},
      {L"true", 1}, {L"TRUE", 1},  {L"False", 0},  {L"fAlSe", 0},   {L"abc", -1},    {L"1e", -1},
      {L"1,5", -1}, {L"0x10", -1}, {L" ", -1},     {L"-", -1},      {L"1 2", -1},    {L"truex", -1},
  };
  for (const Case& c : cases) {
    if (c.expected < 0) {
      try {
        StrToBool(c.text, L".");
        // Without this a call that returns normally would skip the catch block and the case would
        // pass unnoticed.
        ADD_FAILURE() << "no error for '" << c.text << "'";
      } catch (const ConvertError& e) {
        EXPECT_EQ(e.Message(), FormatText(text::kErrorNotBoolean, c.text)) << c.text;
      }
    } else {
      EXPECT_EQ(StrToBool(c.text, L"."), c.expected == 1) << "'" << c.text << "'";
    }
  }
}

// The separator passed in replaces the point rather than adding to it, so 0.5 is refused when the
// separator is a comma.
TEST(StrToBool, UsesTheUsersDecimalSeparator) {
  EXPECT_TRUE(StrToBool(L"0,5", L","));
  EXPECT_FALSE(StrToBool(L"0,0", L","));
  EXPECT_THROW(StrToBool(L"0.5", L","), ConvertError);
}

// The cut comes after the last backslash or colon and keeps that character, so a file name can be
// appended directly. A bare file name gives an empty folder.
TEST(ExtractFilePath, CutsAfterTheLastSeparatorCharacter) {
  struct Case {
    std::wstring path, folder;
  };
  const Case cases[] = {
      {L"C:\\Program Files\\Kestrove\\kestro.exe", L"C:\\Program Files\\Kestrove\\"},
      {L"C:\\kestro.exe", L"C:\\"},
      {L"C:kestro.exe", L"C:"},
      {L"kestro.exe", L""},
      // 表 was 95 5C in code page 932, a trail byte equal to "\"; not so in UTF-16.
      {L"C:\\表示\\kestro.exe", L"C:\\表示\\"},
      {L"C:\\tools\\表", L"C:\\tools\\"},
      // Folders code page 932 cannot name are cut the same way.
      {L"C:\\Users\\Jos\u00E9\\\uD55C\\kestro.exe", L"C:\\Users\\Jos\u00E9\\\uD55C\\"},
      {L"\\\\server\\share\\k.exe", L"\\\\server\\share\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
}

class OptionStores : public ::testing::Test {
 protected:
  const std::wstring folder = L"C:\\My Tools\\表示\\Jos\u00E9\\";
  const std::wstring ini = folder + L"kestro.ini";
  const std::wstring run_key = fake::RegistryData::Path(RootKey::LocalMachine, name::kRunKey);
  fake::RegistryFactory registry;
  fake::ProfileFactory profiles;

  void Save(bool checked) {
    SaveStartUpOption(registry, profiles, SettingsLocation{folder}, checked);
  }
  const std::wstring user_run_key = fake::RegistryData::Path(RootKey::CurrentUser, name::kRunKey);
  const fake::RegistryData::Value* Autostart() { return registry.data.Find(run_key, L"kestro"); }
  const fake::RegistryData::Value* UserAutostart() { return registry.data.Find(user_run_key, L"kestro"); }
};

// The quotes are needed because the folder contains a blank; without them the command line could
// be split after C:\My. The /s argument is the one that starts a silent run, and a checked option
// is stored as -1.
TEST_F(OptionStores, CheckedWritesTheQuotedCommandLineThenTheSettingsFile) {
  Save(true);
  ASSERT_NE(Autostart(), nullptr);
  EXPECT_EQ(Autostart()->type, fake::RegistryData::kSz);
  EXPECT_EQ(Autostart()->data, fake::RegistryData::Sz(L"\"C:\\My Tools\\表示\\Jos\u00E9\\kestro.exe\" /s").data);
  EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), L"-1");
  EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
}

// Removes the program's own value and leaves its neighbour in the shared key untouched.
TEST_F(OptionStores, UncheckedRemovesTheAutostartValue) {
  registry.data.SetString(run_key, L"kestro", L"old");
  registry.data.SetString(run_key, L"other", L"kept");
  Save(false);
  EXPECT_EQ(Autostart(), nullptr);
  EXPECT_NE(registry.data.Find(run_key, L"other"), nullptr);
  EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), L"0");
}

// A user who may not change HKEY_LOCAL_MACHINE: the value goes to the user's
// own run key and the close completes.
TEST_F(OptionStores, TheMachinesRunKeyRefusedTheUsersOwnTakesTheValue) {
  registry.data.locked_keys.insert(fake::Lower(run_key));
  Save(true);
  EXPECT_EQ(Autostart(), nullptr);
  ASSERT_NE(UserAutostart(), nullptr);
  EXPECT_EQ(UserAutostart()->data, fake::RegistryData::Sz(L"\"C:\\My Tools\\表示\\Jos\u00E9\\kestro.exe\" /s").data);
  EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), L"-1");

  Save(false);
  EXPECT_EQ(UserAutostart(), nullptr);
  EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), L"0");

  // Where the machine's key can be written, only its value runs.
  registry.data.locked_keys.clear();
  registry.data.SetString(user_run_key, L"kestro", L"old");
  Save(true);
  EXPECT_NE(Autostart(), nullptr);
  EXPECT_EQ(UserAutostart(), nullptr);
  EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
}

// The settings file is written first, so it holds the tick the failed value
// was for.
TEST_F(OptionStores, BothRunKeysLockedFailsOnlyWhenChecked) {
  registry.data.locked_keys.insert(fake::Lower(run_key));
  registry.data.locked_keys.insert(fake::Lower(user_run_key));
  EXPECT_EQ(SaveStartUpOption(registry, profiles, SettingsLocation{folder}, false), std::vector<std::wstring>{});
  EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), L"0");

  profiles.data.files.clear();
  try {
    Save(true);
    ADD_FAILURE() << "no error";
  } catch (const RegistryError& e) {
    EXPECT_EQ(e.Message(), FormatText(text::kErrorCannotSetValue, L"kestro"));
  }
  EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), L"-1");
  EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
}

// Settings that cannot be stored leave the autostart value as it was: a new
// one would run with the old settings at every log-on.
TEST_F(OptionStores, AnUnwritableSettingsFileLeavesTheAutostartValueAlone) {
  profiles.data.unwritable.insert(ini);
  for (const bool checked : {true, false}) {
    if (!checked) registry.data.SetString(run_key, L"kestro", L"old");
    try {
      Save(checked);
      ADD_FAILURE() << "no error";
    } catch (const ProfileFileError& e) {
      EXPECT_EQ(e.Message(), FormatText(text::kErrorCannotWriteFile, ini));
    }
    if (checked) {
      EXPECT_EQ(Autostart(), nullptr);
    } else {
      ASSERT_NE(Autostart(), nullptr);
      EXPECT_EQ(Autostart()->data, fake::RegistryData::Sz(L"old").data);
    }
    EXPECT_EQ(UserAutostart(), nullptr) << checked;
    EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
  }
}

// A value the user may not remove, in a run key the user may only read, is
// named back so the user can be told; the close goes on.
TEST_F(OptionStores, AValueThatCannotBeRemovedIsNamed) {
  const std::wstring machine_name = L"HKEY_LOCAL_MACHINE\\" + KeyName(name::kRunKey);
  const std::wstring user_name = L"HKEY_CURRENT_USER\\" + KeyName(name::kRunKey);
  struct Case {
    const char* name;
    bool checked;
    bool machine_value, user_value;  // present before, in a key the user may only read
    std::vector<std::wstring> named;
  };
  const Case cases[] = {
      {"unticked, the machine's value", false, true, false, {machine_name}},
      {"unticked, the user's value", false, false, true, {user_name}},
      {"ticked: the user's takes it, the machine's stays beside it", true, true, false, {machine_name}},
      {"unticked, no value anywhere", false, false, false, {}},
  };
  for (const Case& c : cases) {
    registry.data = fake::RegistryData{};
    registry.data.keys[fake::Lower(run_key)];
    registry.data.read_only_keys.insert(fake::Lower(run_key));
    if (c.machine_value) registry.data.SetString(run_key, L"Kestro", L"old");
    if (c.user_value) {
      registry.data.SetString(user_run_key, L"kestro", L"old");
      registry.data.read_only_keys.insert(fake::Lower(user_run_key));
    }
    EXPECT_EQ(SaveStartUpOption(registry, profiles, SettingsLocation{folder}, c.checked), c.named) << c.name;
    EXPECT_EQ(Autostart() != nullptr, c.machine_value) << c.name;
    EXPECT_EQ(*profiles.data.FindValue(ini, L"Option", L"StartUp"), c.checked ? L"-1" : L"0") << c.name;
    EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0) << c.name;
  }
}

// nullopt means there is nothing to apply and differs from a stored false. An absent file and a
// value made of blanks both count as nothing stored.
TEST_F(OptionStores, ReadingLeavesTheOptionAloneWhenNothingIsStored) {
  EXPECT_EQ(ReadStartUpOption(profiles, folder, L"."), std::nullopt);
  profiles.data.files[ini] = {{L"option", {{L"startup", L"  "}}}};
  EXPECT_EQ(ReadStartUpOption(profiles, folder, L"."), std::nullopt);
  profiles.data.files[ini] = {{L"option", {{L"startup", L"True"}}}};
  EXPECT_EQ(ReadStartUpOption(profiles, folder, L"."), true);
}

// The profile functions see the first of several View= lines, and remove one
// line at a time: the first history's close leaves none of them.
TEST_F(OptionStores, EveryViewLineGoesForTheFirstHistory) {
  profiles.data.files[ini] = {{L"Option", {{L"View", L"IE"}, {L"StartUp", L"0"}, {L"view", L"Explorer"}}}};
  EXPECT_EQ(ReadShownHistoryName(profiles, folder), L"IE");
  SaveShownHistoryName(profiles, folder, L"");
  EXPECT_EQ(profiles.data.Text(ini), L"[Option]\r\nStartUp=0\r\n");
  EXPECT_EQ(profiles.data.open_objects, 0);
}

TEST_F(OptionStores, TheBrowsersHistoryRemovesTheViewKeyAndTouchesNoFileWithoutIt) {
  profiles.data.files[ini] = {{L"Option", {{L"StartUp", L"0"}}}, {L"Other", {{L"View", L"Explorer"}}}};
  profiles.data.unwritable.insert(ini);  // so that any write would show
  SaveShownHistoryName(profiles, folder, L"");

  profiles.data.unwritable.clear();
  SaveShownHistoryName(profiles, folder, L"Explorer");
  EXPECT_EQ(profiles.data.Text(ini), L"[Option]\r\nStartUp=0\r\nView=Explorer\r\n[Other]\r\nView=Explorer\r\n");
  EXPECT_EQ(ReadShownHistoryName(profiles, folder), L"Explorer");

  profiles.data.files[ini][0].second[1].first = L"VIEW";  // key names compare without regard to case
  SaveShownHistoryName(profiles, folder, L"");
  EXPECT_EQ(profiles.data.Text(ini), L"[Option]\r\nStartUp=0\r\n[Other]\r\nView=Explorer\r\n");
  EXPECT_EQ(ReadShownHistoryName(profiles, folder), L"");
  EXPECT_EQ(profiles.data.open_objects, 0);
}

// The last UTF-16 unit is compared with the full stop: a greater one gets a stop appended, while
// "." itself and the lower "-" do not. The emoji ends in a low surrogate, which is greater. Empty
// text stays empty.
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorBoxText(L"'url3' のデータ型が不正です"), L"'url3' のデータ型が不正です.");
  EXPECT_EQ(ErrorBoxText(L"C:\\x\\kestro.ini に書き込めません"), L"C:\\x\\kestro.ini に書き込めません.");
  EXPECT_EQ(ErrorBoxText(L"done."), L"done.");
  EXPECT_EQ(ErrorBoxText(L"ends with dash-"), L"ends with dash-");
  EXPECT_EQ(ErrorBoxText(L"abc"), L"abc.");
  EXPECT_EQ(ErrorBoxText(L""), L"");
  EXPECT_EQ(ErrorBoxText(L"\U0001F600"), L"\U0001F600.");
}

}  // namespace
}  // namespace kestrove
