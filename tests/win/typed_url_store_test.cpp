// The typed-address history store through TRegistry, on a scratch key under
// HKEY_CURRENT_USER.
#include "stores/typed_url_store.h"

#include <gtest/gtest.h>

#include "../host/fakes.h"
#include "core/errors.h"
#include "core/texts.h"
#include "win/registry.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;
using Items = std::vector<std::string>;

constexpr char kKey[] = "Software\\KestroveTest\\TypedURLs";

class TypedUrlStoreOnWindows : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DeleteScratchKey(HKEY_CURRENT_USER, kKey)); }
  void TearDown() override { DeleteScratchKey(HKEY_CURRENT_USER, "Software\\KestroveTest"); }

  static void Set(const std::string& name, const std::wstring& text) {
    SetWideString(HKEY_CURRENT_USER, kKey, name, text);
  }

  TRegistryFactory factory_;
  TypedUrlStore store_{factory_, std::string("\\") + kKey};
  fake::Form form_;
};

TEST_F(TypedUrlStoreOnWindows, LoadStopsAtTheFirstMissingOrEmptyValue) {
  Set("url1", L"http://a.example/");
  Set("url2", L"表示");
  Set("url4", L"http://d.example/");
  SetWideString(HKEY_CURRENT_USER, kKey, "url5", L"%TEMP%\\x", REG_EXPAND_SZ);
  form_.items = {"old"};
  store_.Load(form_);
  EXPECT_EQ(form_.items, (Items{"http://a.example/", "\x95\x5C\x8E\xA6"}));

  Set("url3", L"");
  store_.Load(form_);
  EXPECT_EQ(form_.items.size(), 2u);

  Set("url3", L"http://c.example/");
  store_.Load(form_);
  EXPECT_EQ(form_.items, (Items{"http://a.example/", "\x95\x5C\x8E\xA6", "http://c.example/", "http://d.example/",
                                "%TEMP%\\x"}));
}

TEST_F(TypedUrlStoreOnWindows, LoadLeavesTheListWhenTheKeyIsMissing) {
  form_.items = {"edited", "entries"};
  store_.Load(form_);
  EXPECT_EQ(form_.items, (Items{"edited", "entries"}));
}

TEST_F(TypedUrlStoreOnWindows, LoadStopsAtANumberWithTheEntriesBeforeIt) {
  Set("url1", L"a");
  Set("url2", L"b");
  SetRawValue(HKEY_CURRENT_USER, kKey, "url3", REG_DWORD, std::string("\x05\x00\x00\x00", 4));
  Set("url4", L"d");
  std::string error;
  try {
    store_.Load(form_);
  } catch (const ERegistryException& e) {
    error = e.Message();
  }
  EXPECT_EQ(error, FormatText(text::kErrorWrongDataType, "url3"));
  EXPECT_EQ(form_.items, (Items{"a", "b"}));
}

TEST_F(TypedUrlStoreOnWindows, SaveReplacesEverythingInTheKey) {
  for (int i = 1; i <= 25; ++i) Set("url" + std::to_string(i), L"old" + std::to_wstring(i));
  Set("other", L"x");
  SetWideString(HKEY_CURRENT_USER, std::string(kKey) + "\\sub\\deeper", "v", L"x");

  store_.Save({"x", "\x95\x5C\x8E\xA6"});
  const KeyContents contents = ReadKeyContents(HKEY_CURRENT_USER, kKey);
  EXPECT_EQ(contents.values.size(), 2u);
  EXPECT_TRUE(contents.subkeys.empty());
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, "url1"), (RawValue{true, REG_SZ, WideBytes(L"x")}));
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, "url2"), (RawValue{true, REG_SZ, WideBytes(L"表示")}));
}

TEST_F(TypedUrlStoreOnWindows, SaveWritesTwentyEntriesAndAnEmptyListLeavesAnEmptyKey) {
  Items twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back("http://example.com/" + std::to_string(i));
  store_.Save(twenty);
  EXPECT_EQ(ReadKeyContents(HKEY_CURRENT_USER, kKey).values.size(), 20u);
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, "url20"),
            (RawValue{true, REG_SZ, WideBytes(L"http://example.com/20")}));
  store_.Load(form_);
  EXPECT_EQ(form_.items, twenty);

  store_.Save({});
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kKey));
  const KeyContents contents = ReadKeyContents(HKEY_CURRENT_USER, kKey);
  EXPECT_TRUE(contents.values.empty());
  EXPECT_TRUE(contents.subkeys.empty());
}

}  // namespace
}  // namespace kestrove::win
