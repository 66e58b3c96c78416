// The stored option: text to truth value, the executable folder, and writing
// the autostart value and the settings file at close.
#include <gtest/gtest.h>

#include "app/main_commands.h"
#include "core/errors.h"
#include "core/mbcs.h"
#include "core/texts.h"
#include "fakes.h"
#include "stores/bool_text.h"
#include "stores/settings_store.h"

namespace kestrove {
namespace {

TEST(StrToBool, NumbersWordsAndRefusals) {
  struct Case {
    std::string text;
    int expected;  // 1 true, 0 false, -1 EConvertError
  };
  const Case cases[] = {
      {"-1", 1},   {"0", 0},     {"1", 1},      {"2", 1},       {"0.5", 1},     {"0.0", 0},
      {"-0.00", 0}, {"1e3", 1},  {"0E5", 0},    {" 7 ", 1},     {"+3", 1},      {".5", 1},
      {"true", 1}, {"TRUE", 1},  {"False", 0},  {"fAlSe", 0},   {"abc", -1},    {"1e", -1},
      {"1,5", -1}, {"0x10", -1}, {" ", -1},     {"-", -1},      {"1 2", -1},    {"truex", -1},
  };
  for (const Case& c : cases) {
    if (c.expected < 0) {
      try {
        StrToBool(c.text, ".");
        ADD_FAILURE() << "no error for '" << c.text << "'";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + c.text + "' は正しい論理型ではありません") << c.text;
      }
    } else {
      EXPECT_EQ(StrToBool(c.text, "."), c.expected == 1) << "'" << c.text << "'";
    }
  }
}

TEST(StrToBool, UsesTheUsersDecimalSeparator) {
  EXPECT_TRUE(StrToBool("0,5", ","));
  EXPECT_FALSE(StrToBool("0,0", ","));
  EXPECT_THROW(StrToBool("0.5", ","), EConvertError);
}

TEST(ExtractFilePath, CutsAfterTheLastSeparatorCharacter) {
  struct Case {
    std::string path, folder;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Kestrove\\kestro.exe", "C:\\Program Files\\Kestrove\\"},
      {"C:\\kestro.exe", "C:\\"},
      {"C:kestro.exe", "C:"},
      {"kestro.exe", ""},
      // 表示 is 95 5C 8E A6 in CP932: its second byte is not a separator.
      {"C:\\表示\\kestro.exe", "C:\\表示\\"},
      {"C:\\tools\\表", "C:\\tools\\"},
      {"\\\\server\\share\\k.exe", "\\\\server\\share\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
}

class OptionStores : public ::testing::Test {
 protected:
  const std::string folder = "C:\\My Tools\\表示\\";
  const std::string ini = folder + "kestro.ini";
  const std::string run_key = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\run";
  fake::RegistryFactory registry;
  fake::ProfileFactory profiles;

  void Save(bool checked) {
    SaveStartUpOption(registry, profiles, SettingsLocation{folder}, checked);
  }
  const fake::RegistryData::Value* Autostart() { return registry.data.Find(run_key, "kestro"); }
};

TEST_F(OptionStores, CheckedWritesTheQuotedCommandLineThenTheSettingsFile) {
  Save(true);
  ASSERT_NE(Autostart(), nullptr);
  EXPECT_EQ(Autostart()->type, fake::RegistryData::kSz);
  EXPECT_EQ(Autostart()->data, std::string("\"C:\\My Tools\\表示\\kestro.exe\" /s") + '\0');
  EXPECT_EQ(*profiles.data.FindValue(ini, "Option", "StartUp"), "-1");
  EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
}

TEST_F(OptionStores, UncheckedRemovesTheAutostartValue) {
  registry.data.SetString(run_key, "kestro", "old");
  registry.data.SetString(run_key, "other", "kept");
  Save(false);
  EXPECT_EQ(Autostart(), nullptr);
  EXPECT_NE(registry.data.Find(run_key, "other"), nullptr);
  EXPECT_EQ(*profiles.data.FindValue(ini, "Option", "StartUp"), "0");
}

TEST_F(OptionStores, RunKeyLockedFailsOnlyWhenChecked) {
  registry.data.locked_keys.insert(fake::Lower(run_key));
  Save(false);
  EXPECT_EQ(*profiles.data.FindValue(ini, "Option", "StartUp"), "0");

  profiles.data.files.clear();
  try {
    Save(true);
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "'kestro' の設定に失敗しました");
  }
  EXPECT_TRUE(profiles.data.files.empty()) << "settings file written after the registry error";
  EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
}

TEST_F(OptionStores, UnwritableSettingsFileFailsAfterTheAutostartValue) {
  profiles.data.unwritable.insert(ini);
  try {
    Save(true);
    ADD_FAILURE() << "no error";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), ini + " に書き込めません");
  }
  EXPECT_NE(Autostart(), nullptr);
  EXPECT_EQ(registry.data.open_objects + profiles.data.open_objects, 0);
}

TEST_F(OptionStores, ReadingLeavesTheOptionAloneWhenNothingIsStored) {
  EXPECT_EQ(ReadStartUpOption(profiles, folder, "."), std::nullopt);
  profiles.data.files[ini] = {{"option", {{"startup", "  "}}}};
  EXPECT_EQ(ReadStartUpOption(profiles, folder, "."), std::nullopt);
  profiles.data.files[ini] = {{"option", {{"startup", "True"}}}};
  EXPECT_EQ(ReadStartUpOption(profiles, folder, "."), true);
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorBoxText("'url3' のデータ型が不正です"), "'url3' のデータ型が不正です.");
  EXPECT_EQ(ErrorBoxText("C:\\x\\kestro.ini に書き込めません"), "C:\\x\\kestro.ini に書き込めません.");
  EXPECT_EQ(ErrorBoxText("done."), "done.");
  EXPECT_EQ(ErrorBoxText("ends with dash-"), "ends with dash-");
  EXPECT_EQ(ErrorBoxText("abc"), "abc.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace kestrove
