// TIniFile against real profile files in a scratch folder, one fresh file name
// per case.
#include "win/ini_file.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "stores/settings_store.h"
#include "win/registry.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;

class TIniFileTest : public testing::Test {
 protected:
  // A path in the scratch folder that no case of this run has used; the file
  // does not exist yet.
  std::string FreshFile() {
    const std::string path = folder_ + FreshName("case") + ".ini";
    DeleteFileA(path.c_str());
    EXPECT_FALSE(FileExists(path)) << path;
    return path;
  }
  std::string FileWith(const std::string& bytes) {
    const std::string path = FreshFile();
    WriteFileBytes(path, bytes);
    return path;
  }

  const std::string folder_ = ScratchFolder("ini");
};

std::string IniError(const std::function<void()>& action) {
  try {
    action();
  } catch (const EIniFileException& e) {
    return e.Message();
  }
  return "";
}

TEST_F(TIniFileTest, CreatingAndReleasingTouchesNoFile) {
  const std::string path = FreshFile();
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.FileName(), path);
    EXPECT_EQ(ini.ReadString("Option", "StartUp", "fallback"), "fallback");
    EXPECT_FALSE(ini.ValueExists("Option", "StartUp"));
  }
  EXPECT_FALSE(FileExists(path));
}

TEST_F(TIniFileTest, WritingIntoAMissingFileCreatesTwoLines) {
  const std::string path = FreshFile();
  {
    TIniFile ini(path);
    ini.WriteString("Option", "StartUp", "-1");
  }
  EXPECT_EQ(ReadFileBytes(path), "[Option]\r\nStartUp=-1\r\n");
}

TEST_F(TIniFileTest, WritingReplacesInPlaceWhateverTheLetterCaseAndKeepsEveryOtherLine) {
  const std::string before =
      "[First]\r\nalpha=1\r\nbeta=two words\r\n"
      "[option]\r\nother=x\r\nstartup=0\r\nafter=\x95\x5C\x8E\xA6\r\n"
      "[Last]\r\nz=9\r\n";
  const std::string path = FileWith(before);
  {
    TIniFile ini(path);
    ini.WriteString("Option", "StartUp", "-1");
  }
  std::string expected = before;
  expected.replace(expected.find("startup=0"), 9, "startup=-1");
  EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(TIniFileTest, WritingAddsAKeyToItsSectionAndASectionAtTheEnd) {
  const std::string path = FileWith("[URLs]\r\nurl1=a\r\n[Other]\r\nk=v\r\n");
  {
    TIniFile ini(path);
    ini.WriteString("URLs", "url2", "b");
    ini.WriteString("New", "k", "v");
  }
  EXPECT_EQ(ReadFileBytes(path), "[URLs]\r\nurl1=a\r\nurl2=b\r\n[Other]\r\nk=v\r\n[New]\r\nk=v\r\n");
}

TEST_F(TIniFileTest, ReadingDropsBlanksAndEnclosingQuotes) {
  struct Case {
    const char* key;
    const char* stored;  // the text after "=" in the file
    const char* read;
  };
  const Case cases[] = {
      {"plain", "http://a.example/", "http://a.example/"},
      {"blanks", "   a b   ", "a b"},
      {"double quotes", "\"quoted\"", "quoted"},
      {"single quotes", "'quoted'", "quoted"},
      {"blanks in quotes", "\" kept \"", " kept "},
      {"empty", "", ""},
      {"double-byte", "\x95\x5C\x8E\xA6", "\x95\x5C\x8E\xA6"},
  };
  std::string bytes = "[URLs]\r\n";
  for (const Case& c : cases) bytes += std::string(c.key) + "=" + c.stored + "\r\n";
  TIniFile ini(FileWith(bytes));
  for (const Case& c : cases) EXPECT_EQ(ini.ReadString("URLs", c.key, "fallback"), c.read) << c.key;
  EXPECT_EQ(ini.ReadString("urls", "PLAIN", "fallback"), "http://a.example/");
  EXPECT_EQ(ini.ReadString("URLs", "missing", "fallback"), "fallback");
  EXPECT_EQ(ini.ReadString("Missing", "plain", "fallback"), "fallback");
}

TEST_F(TIniFileTest, ReadingCutsALongValueTo2047Bytes) {
  std::string long_value;
  for (int i = 0; long_value.size() < 3000; ++i) long_value += static_cast<char>('a' + i % 26);
  TIniFile ini(FileWith("[URLs]\r\nurl1=" + long_value + "\r\nurl2=" + long_value.substr(0, 2047) + "\r\n"));
  EXPECT_EQ(ini.ReadString("URLs", "url1", ""), long_value.substr(0, 2047));
  EXPECT_EQ(ini.ReadString("URLs", "url2", ""), long_value.substr(0, 2047));
}

TEST_F(TIniFileTest, ValueExistsComparesKeyNamesWithoutRegardToCase) {
  TIniFile ini(FileWith("[URLs]\r\nURL1=\r\nother=x\r\n[Empty]\r\n"));
  EXPECT_TRUE(ini.ValueExists("URLs", "url1"));
  EXPECT_TRUE(ini.ValueExists("urls", "Url1"));
  EXPECT_FALSE(ini.ValueExists("URLs", "url2"));
  EXPECT_FALSE(ini.ValueExists("URLs", "url"));
  EXPECT_FALSE(ini.ValueExists("Empty", "url1"));
  EXPECT_FALSE(ini.ValueExists("Missing", "url1"));
  EXPECT_FALSE(TIniFile(FreshFile()).ValueExists("URLs", "url1"));
}

TEST_F(TIniFileTest, ValueExistsSeesOnlyTheNamesThatFitTheListingBuffer) {
  // 3000 names of six bytes with their NULs fill more than 16384 bytes.
  std::string filler;
  for (int i = 0; i < 3000; ++i) {
    char name[8];
    wsprintfA(name, "k%04d", i);
    filler += std::string(name) + "=x\r\n";
  }
  TIniFile early(FileWith("[URLs]\r\nurl1=a\r\n" + filler));
  EXPECT_TRUE(early.ValueExists("URLs", "url1"));
  EXPECT_EQ(early.ReadSection("URLs").front(), "url1");
  TIniFile late(FileWith("[URLs]\r\n" + filler + "url1=a\r\n"));
  EXPECT_FALSE(late.ValueExists("URLs", "url1"));
  EXPECT_EQ(late.ReadString("URLs", "url1", ""), "a");
}

TEST_F(TIniFileTest, AFailedWriteNamesTheFileAsGiven) {
  const std::string missing_folder = folder_ + FreshName("no-such-folder") + "\\list.ul";
  const std::string a_folder = folder_ + FreshName("a-folder");
  RemoveDirectoryA(a_folder.c_str());  // left by an earlier run
  ASSERT_TRUE(CreateDirectoryA(a_folder.c_str(), nullptr)) << a_folder;
  ASSERT_FALSE(FileExists(missing_folder));
  for (const std::string& path : {missing_folder, a_folder}) {
    TIniFile ini(path);
    EXPECT_EQ(IniError([&] { ini.WriteString("URLs", "url1", "a"); }),
              FormatText(text::kErrorCannotWriteFile, path));
  }
}

// The option's two stores through the real platform: the settings file in a
// scratch folder and the autostart value under a scratch key. The store sets
// the root to HKEY_LOCAL_MACHINE itself, so the scratch key lives there.
class OptionStoresOnWindows : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DeleteScratchKey(HKEY_LOCAL_MACHINE, kRunKey));
    // Blanks, and a double-byte character whose second byte is "\".
    where_.exe_folder = ScratchFolder("settings") + FreshName("\x95\x5C\x8E\xA6 folder") + "\\";
    ASSERT_TRUE(CreateDirectoryA(where_.exe_folder.c_str(), nullptr)) << where_.exe_folder;
    where_.run_key = std::string("\\") + kRunKey;
  }
  void TearDown() override { DeleteScratchKey(HKEY_LOCAL_MACHINE, "Software\\KestroveTest"); }

  std::optional<bool> Read() { return ReadStartUpOption(profiles_, where_.exe_folder, "."); }
  void Save(bool checked) { SaveStartUpOption(registry_, profiles_, where_, checked); }
  std::string SettingsBytes() const { return ReadFileBytes(SettingsFilePath(where_.exe_folder)); }
  RawValue Autostart() const { return ReadRawValue(HKEY_LOCAL_MACHINE, kRunKey, name::kAutostartValue); }

  static constexpr char kRunKey[] = "Software\\KestroveTest\\Run";
  TRegistryFactory registry_;
  TIniFileFactory profiles_;
  SettingsLocation where_;
};

TEST_F(OptionStoresOnWindows, SavingAndReadingBack) {
  EXPECT_EQ(Read(), std::nullopt);

  Save(true);
  const std::string exe = where_.exe_folder + name::kExeFile;
  EXPECT_EQ(Autostart(), (RawValue{true, REG_SZ, WideBytes(Widen("\"" + exe + "\" /s"))}));
  EXPECT_EQ(SettingsBytes(), "[Option]\r\nStartUp=-1\r\n");
  EXPECT_EQ(Read(), true);
  // Windows reads the command line as the program's path and the switch.
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(Widen(AutostartCommand(where_.exe_folder)).c_str(), &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(std::wstring(args[0]), Widen(exe));
  EXPECT_EQ(std::wstring(args[1]), L"/s");
  LocalFree(args);

  Save(false);
  EXPECT_FALSE(Autostart().found);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kRunKey));
  EXPECT_EQ(SettingsBytes(), "[Option]\r\nStartUp=0\r\n");
  EXPECT_EQ(Read(), false);
}

TEST_F(OptionStoresOnWindows, ALowerCaseSectionAndKeyAreReadAndReplacedInPlace) {
  const std::string before = "[other]\r\na=1\r\n[option]\r\nstartup=true\r\nx=y\r\n";
  WriteFileBytes(SettingsFilePath(where_.exe_folder), before);
  EXPECT_EQ(Read(), true);
  Save(false);
  EXPECT_EQ(SettingsBytes(), "[other]\r\na=1\r\n[option]\r\nstartup=0\r\nx=y\r\n");
  EXPECT_EQ(Read(), false);
}

}  // namespace
}  // namespace kestrove::win
