// TRegistry against the real registry, in a scratch key under HKEY_CURRENT_USER.
#include "win/registry.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/texts.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;

constexpr char kScratch[] = "Software\\KestroveTest\\Registry";
const std::string kFromRoot = std::string("\\") + kScratch;

// The message of the ERegistryException `read` throws, or "" when none.
template <typename Action>
std::string RegistryError(Action&& action) {
  try {
    action();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return "";
}

class TRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DeleteScratchKey(HKEY_CURRENT_USER, kScratch));
    CreateKey(HKEY_CURRENT_USER, kScratch);
  }
  void TearDown() override { DeleteScratchKey(HKEY_CURRENT_USER, kScratch); }

  static std::string Sub(const std::string& path) { return std::string(kScratch) + "\\" + path; }
};

TEST_F(TRegistryTest, OpenKeyWithoutCreateFailsOnAMissingKeyAndLeavesNoKeyOpen) {
  SetWideString(HKEY_CURRENT_USER, kScratch, "v", L"old");
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_EQ(registry.ReadString("v"), "old");

  EXPECT_FALSE(registry.OpenKey(kFromRoot + "\\missing", false));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Sub("missing")));
  // The key opened before is closed too.
  EXPECT_EQ(registry.ReadString("v"), "");
  EXPECT_FALSE(registry.DeleteValue("v"));
  EXPECT_EQ(RegistryError([&] { registry.WriteString("v", "new"); }), FormatText(text::kErrorCannotSetValue, "v"));
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kScratch, "v").data, WideBytes(L"old"));
}

TEST_F(TRegistryTest, PathsCountFromTheRootWithABackslashAndFromTheOpenKeyWithout) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot + "\\a", true));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Sub("a")));
  ASSERT_TRUE(registry.OpenKey("b\\c", true));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Sub("a\\b\\c")));
  registry.WriteString("v", "deep");
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, Sub("a\\b\\c"), "v").data, WideBytes(L"deep"));

  ASSERT_TRUE(registry.OpenKey(kFromRoot + "\\a", false));
  EXPECT_FALSE(registry.OpenKey(kFromRoot + "\\c", false));  // not below the open key
  registry.CloseKey();
  EXPECT_TRUE(registry.OpenKey(kScratch, false));  // nothing open: from the root
  EXPECT_EQ(registry.ReadString("v"), "");
}

TEST_F(TRegistryTest, CreatedKeysSurviveAsOrdinaryKeys) {
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kFromRoot + "\\made", true));
  }
  // A volatile key cannot hold a non-volatile subkey: creating one below shows
  // that the key was made non-volatile.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Widen(Sub("made\\child")).c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(TRegistryTest, SetRootKeyMovesToLocalMachine) {
  ASSERT_TRUE(DeleteScratchKey(HKEY_LOCAL_MACHINE, kScratch));
  {
    TRegistry registry;
    registry.SetRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(kFromRoot + "\\run", true));
    registry.WriteString("kestro", "x");
  }
  EXPECT_EQ(ReadRawValue(HKEY_LOCAL_MACHINE, std::string(kScratch) + "\\run", "kestro").data, WideBytes(L"x"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Sub("run")));
  EXPECT_TRUE(DeleteScratchKey(HKEY_LOCAL_MACHINE, kScratch));
}

// Values are stored with the wide functions, so that the exact bytes are known:
// strings as UTF-16, which the ANSI functions hand back in code page 932.
TEST_F(TRegistryTest, ReadStringByValueType) {
  const std::string dword("\x01\x00\x00\x00", 4);
  const std::string qword("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
  struct Case {
    const char* name;
    DWORD type;
    std::string data;
    std::string text;  // expected when `fails` is false
    bool fails;
  };
  const Case cases[] = {
      {"sz", REG_SZ, WideBytes(L"http://a.example/"), "http://a.example/", false},
      {"sz japanese", REG_SZ, WideBytes(L"表示"), "\x95\x5C\x8E\xA6", false},
      {"sz without nul", REG_SZ, WideBytes(L"abc", false), "abc", false},
      {"sz nul inside", REG_SZ, WideBytes(std::wstring(L"ab\0cd", 5)), "ab", false},
      {"sz only nul", REG_SZ, WideBytes(L""), "", false},
      {"sz no data", REG_SZ, "", "", false},
      {"expand sz", REG_EXPAND_SZ, WideBytes(L"%TEMP%\\x"), "%TEMP%\\x", false},
      {"none without data", REG_NONE, "", "", false},
      {"binary without data", REG_BINARY, "", "", false},
      {"dword", REG_DWORD, dword, "", true},
      {"qword", REG_QWORD, qword, "", true},
      {"binary", REG_BINARY, "abc", "", true},
      {"multi sz", REG_MULTI_SZ, WideBytes(std::wstring(L"a\0b\0", 4)), "", true},
      {"none with data", REG_NONE, "abc", "", true},
  };
  for (const Case& c : cases) SetRawValue(HKEY_CURRENT_USER, kScratch, c.name, c.type, c.data);

  TRegistry registry;  // one object for all: its buffer is reused
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  for (const Case& c : cases) {
    std::string text = "marker";
    const std::string error = RegistryError([&] { text = registry.ReadString(c.name); });
    if (c.fails) {
      EXPECT_EQ(error, FormatText(text::kErrorWrongDataType, c.name)) << c.name;
      EXPECT_EQ(text, "marker") << c.name;
    } else {
      EXPECT_EQ(error, "") << c.name;
      EXPECT_EQ(text, c.text) << c.name;
    }
  }
  EXPECT_EQ(registry.ReadString("missing"), "");
}

TEST_F(TRegistryTest, ReadStringTakesValuesOfAnyLengthAndReusesItsBuffer) {
  std::string megabyte;
  for (int i = 0; megabyte.size() < 1024 * 1024; ++i) megabyte += static_cast<char>('a' + i % 26);
  std::wstring hyo;  // "表" is two bytes in code page 932, the second one 0x5C
  for (int i = 0; i < 700; ++i) hyo += L"表";
  std::string hyo_ansi;
  for (int i = 0; i < 700; ++i) hyo_ansi += "\x95\x5C";
  struct Case {
    const char* name;
    std::wstring stored;
    std::string text;
  };
  const std::string x1023(1023, 'x'), x1024(1024, 'y'), x1025(1025, 'z');
  const Case cases[] = {
      {"short", L"a", "a"},
      {"1023", Widen(x1023), x1023},
      {"1024", Widen(x1024), x1024},
      {"1025", Widen(x1025), x1025},
      {"double-byte", hyo, hyo_ansi},
      {"megabyte", Widen(megabyte), megabyte},
      {"short again", L"b", "b"},
  };
  for (const Case& c : cases) SetWideString(HKEY_CURRENT_USER, kScratch, c.name, c.stored);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  for (const Case& c : cases) {
    const std::string text = registry.ReadString(c.name);
    EXPECT_EQ(text.size(), c.text.size()) << c.name;
    EXPECT_TRUE(text == c.text) << c.name;
  }
}

TEST_F(TRegistryTest, ReadStringFollowsAValueThatGrewSinceTheLastRead) {
  SetWideString(HKEY_CURRENT_USER, kScratch, "url1", L"short");
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  ASSERT_EQ(registry.ReadString("url1"), "short");

  const std::string grown(300000, 'g');
  SetWideString(HKEY_CURRENT_USER, kScratch, "url1", Widen(grown));
  const std::string text = registry.ReadString("url1");
  EXPECT_EQ(text.size(), grown.size());
  EXPECT_TRUE(text == grown);

  SetWideString(HKEY_CURRENT_USER, kScratch, "url1", L"short again");
  EXPECT_EQ(registry.ReadString("url1"), "short again");
}

TEST_F(TRegistryTest, WriteStringStoresTextAndOneNulAsRegSz) {
  SetRawValue(HKEY_CURRENT_USER, kScratch, "url2", REG_DWORD, std::string("\x07\x00\x00\x00", 4));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  registry.WriteString("url1", "http://a.example/");
  registry.WriteString("url2", "\x95\x5C\x8E\xA6");  // 表示, replacing a number
  registry.WriteString("url3", "");
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kScratch, "url1"), (RawValue{true, REG_SZ, WideBytes(L"http://a.example/")}));
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kScratch, "url2"), (RawValue{true, REG_SZ, WideBytes(L"表示")}));
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kScratch, "url3"), (RawValue{true, REG_SZ, WideBytes(L"")}));

  registry.CloseKey();
  EXPECT_EQ(RegistryError([&] { registry.WriteString("url4", "x"); }), FormatText(text::kErrorCannotSetValue, "url4"));
  EXPECT_FALSE(ReadRawValue(HKEY_CURRENT_USER, kScratch, "url4").found);
}

TEST_F(TRegistryTest, DeleteKeyRemovesEveryDepthAndReportsAMissingKey) {
  const std::string tree = Sub("tree");
  for (const char* path : {"a\\b\\c", "a\\d", "e"}) {
    SetWideString(HKEY_CURRENT_USER, tree + "\\" + path, "v", L"x");
  }
  for (int i = 0; i < 30; ++i) CreateKey(HKEY_CURRENT_USER, tree + "\\many\\k" + std::to_string(i));
  SetWideString(HKEY_CURRENT_USER, tree, "url1", L"a");
  SetWideString(HKEY_CURRENT_USER, kScratch, "sibling", L"stays");

  TRegistry registry;
  EXPECT_TRUE(registry.DeleteKey(kFromRoot + "\\tree"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, tree));
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kScratch, "sibling").data, WideBytes(L"stays"));
  EXPECT_FALSE(registry.DeleteKey(kFromRoot + "\\tree"));
}

TEST_F(TRegistryTest, DeleteKeyCountsARelativePathFromTheOpenKeyAndRefusesAnEmptyOne) {
  CreateKey(HKEY_CURRENT_USER, Sub("x\\y"));
  CreateKey(HKEY_CURRENT_USER, Sub("keep"));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_FALSE(registry.DeleteKey(""));
  EXPECT_FALSE(registry.DeleteKey("\\"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Sub("keep")));
  EXPECT_TRUE(registry.DeleteKey("x"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Sub("x")));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Sub("keep")));
}

TEST_F(TRegistryTest, DeleteValueReportsWhetherAValueWentAway) {
  SetWideString(HKEY_CURRENT_USER, kScratch, "kestro", L"x");
  TRegistry registry;
  EXPECT_FALSE(registry.DeleteValue("kestro"));  // no key open
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_TRUE(registry.DeleteValue("kestro"));
  EXPECT_FALSE(ReadRawValue(HKEY_CURRENT_USER, kScratch, "kestro").found);
  EXPECT_FALSE(registry.DeleteValue("kestro"));
}

}  // namespace
}  // namespace kestrove::win
