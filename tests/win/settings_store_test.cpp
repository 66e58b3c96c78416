// The option's two stores through the real platform: the settings file in a
// scratch folder and the autostart value under a scratch key. The store sets
// the root to HKEY_LOCAL_MACHINE itself, so the scratch key lives there.
#include "stores/settings_store.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "core/names.h"
#include "support/files.h"
#include "support/registry.h"
#include "support/text.h"
#include "adapters/profile_file.h"
#include "adapters/registry.h"

namespace kestrove::win {
namespace {

using namespace driver;

// The executable's folder: blanks and a double-byte character whose second
// byte is "\"; or characters code page 932 cannot hold.
class OptionStoresOnWindows : public testing::TestWithParam<const wchar_t*> {
 protected:
  void SetUp() override {
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kRunKey);
    where_.exe_folder = Utf16(scratch_.File(FreshName(Utf8(GetParam())))) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(where_.exe_folder.c_str(), nullptr)) << Utf8(where_.exe_folder);
    where_.run_key = L"\\" + Utf16(kRunKey);
  }
  void TearDown() override { RegDeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\KestroveTest"); }

  std::optional<bool> Read() { return ReadStartUpOption(profiles_, where_.exe_folder, L"."); }
  void Save(bool checked) { SaveStartUpOption(registry_, profiles_, where_, checked); }
  std::optional<std::string> SettingsBytes() const { return ReadFileBytes(Utf8(SettingsFilePath(where_.exe_folder))); }
  std::optional<RegValue> Autostart() const {
    return RegGet(HKEY_LOCAL_MACHINE, kRunKey, Utf8(name::kAutostartValue));
  }

  static constexpr char kRunKey[] = "Software\\KestroveTest\\Run";
  const ScratchDir scratch_;
  SystemRegistryFactory registry_;
  SystemProfileFactory profiles_;
  SettingsLocation where_;
};

INSTANTIATE_TEST_SUITE_P(Folders, OptionStoresOnWindows,
                         testing::Values(L"表示 folder", L"\uD55C\uAD6D Jos\u00E9 \U0001F600"));

TEST_P(OptionStoresOnWindows, SavingAndReadingBack) {
  EXPECT_EQ(Read(), std::nullopt);

  Save(true);
  const std::wstring exe = where_.exe_folder + name::kExeFile;
  EXPECT_EQ(Autostart(), RegValue::WideString(L"\"" + exe + L"\" /s"));
  EXPECT_EQ(SettingsBytes(), "[Option]\r\nStartUp=-1\r\n");
  EXPECT_EQ(Read(), true);
  // Windows reads the command line as the program's path and the switch.
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(AutostartCommand(where_.exe_folder).c_str(), &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(std::wstring(args[0]), exe);
  EXPECT_EQ(std::wstring(args[1]), L"/s");
  LocalFree(args);

  Save(false);
  EXPECT_EQ(Autostart(), std::nullopt);
  EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_EQ(SettingsBytes(), "[Option]\r\nStartUp=0\r\n");
  EXPECT_EQ(Read(), false);
}

TEST_P(OptionStoresOnWindows, ALowerCaseSectionAndKeyAreReadAndReplacedInPlace) {
  const std::string before = "[other]\r\na=1\r\n[option]\r\nstartup=true\r\nx=y\r\n";
  WriteFileBytes(Utf8(SettingsFilePath(where_.exe_folder)), before);
  EXPECT_EQ(Read(), true);
  Save(false);
  EXPECT_EQ(SettingsBytes(), "[other]\r\na=1\r\n[option]\r\nstartup=0\r\nx=y\r\n");
  EXPECT_EQ(Read(), false);
}

// A machine value the user may not remove is named back; the settings file
// is written all the same.
TEST_P(OptionStoresOnWindows, AMachineValueThatCannotBeRemovedIsNamed) {
  Save(true);
  ASSERT_NE(Autostart(), std::nullopt);
  RegSetAccess(HKEY_LOCAL_MACHINE, kRunKey, kReadOnlyKey);
  const std::vector<std::wstring> named = SaveStartUpOption(registry_, profiles_, where_, false);
  RegSetAccess(HKEY_LOCAL_MACHINE, kRunKey, kOpenKey);
  EXPECT_EQ(named, std::vector<std::wstring>{L"HKEY_LOCAL_MACHINE\\" + Utf16(kRunKey)});
  EXPECT_NE(Autostart(), std::nullopt);
  EXPECT_EQ(SettingsBytes(), "[Option]\r\nStartUp=0\r\n");
}

}  // namespace
}  // namespace kestrove::win
