// The typed-address history store through SystemRegistry, on a scratch key under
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
using Items = std::vector<std::wstring>;

constexpr wchar_t kKey[] = L"Software\\KestroveTest\\TypedURLs";

class TypedUrlStoreOnWindows : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DeleteScratchKey(HKEY_CURRENT_USER, kKey)); }
  void TearDown() override { DeleteScratchKey(HKEY_CURRENT_USER, L"Software\\KestroveTest"); }

  static void Set(const std::wstring& name, const std::wstring& text) {
    SetWideString(HKEY_CURRENT_USER, kKey, name, text);
  }

  SystemRegistryFactory factory_;
  TypedUrlStore store_{factory_, std::wstring(L"\\") + kKey};
  fake::Form form_;
};

TEST_F(TypedUrlStoreOnWindows, LoadStopsAtTheFirstMissingOrEmptyValue) {
  Set(L"url1", L"http://a.example/");
  Set(L"url2", L"表示");
  Set(L"url4", L"http://d.example/");
  SetWideString(HKEY_CURRENT_USER, kKey, L"url5", L"%TEMP%\\x", REG_EXPAND_SZ);
  form_.items = {L"old"};
  store_.Load(form_);
  EXPECT_EQ(form_.items, (Items{L"http://a.example/", L"表示"}));

  Set(L"url3", L"");
  store_.Load(form_);
  EXPECT_EQ(form_.items.size(), 2u);

  Set(L"url3", L"http://c.example/");
  store_.Load(form_);
  EXPECT_EQ(form_.items, (Items{L"http://a.example/", L"表示", L"http://c.example/", L"http://d.example/",
                                L"%TEMP%\\x"}));
}

TEST_F(TypedUrlStoreOnWindows, LoadLeavesTheListWhenTheKeyIsMissing) {
  form_.items = {L"edited", L"entries"};
  store_.Load(form_);
  EXPECT_EQ(form_.items, (Items{L"edited", L"entries"}));
}

TEST_F(TypedUrlStoreOnWindows, LoadStopsAtANumberWithTheEntriesBeforeIt) {
  Set(L"url1", L"a");
  Set(L"url2", L"b");
  SetRawValue(HKEY_CURRENT_USER, kKey, L"url3", REG_DWORD, std::string("\x05\x00\x00\x00", 4));
  Set(L"url4", L"d");
  std::wstring error;
  try {
    store_.Load(form_);
  } catch (const RegistryError& e) {
    error = e.Message();
  }
  EXPECT_EQ(error, FormatText(text::kErrorWrongDataType, L"url3"));
  EXPECT_EQ(form_.items, (Items{L"a", L"b"}));
}

TEST_F(TypedUrlStoreOnWindows, SaveReplacesEverythingInTheKey) {
  for (int i = 1; i <= 25; ++i) Set(L"url" + std::to_wstring(i), L"old" + std::to_wstring(i));
  Set(L"other", L"x");
  SetWideString(HKEY_CURRENT_USER, std::wstring(kKey) + L"\\sub\\deeper", L"v", L"x");

  store_.Save({L"x", L"表示"});
  const KeyContents contents = ReadKeyContents(HKEY_CURRENT_USER, kKey);
  EXPECT_EQ(contents.values.size(), 2u);
  EXPECT_TRUE(contents.subkeys.empty());
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, L"url1"), (RawValue{true, REG_SZ, WideBytes(L"x")}));
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, L"url2"), (RawValue{true, REG_SZ, WideBytes(L"表示")}));
}

// Entries that code page 932 cannot hold, two of them differing only in such a
// character, come back from a load and a save unit for unit.
TEST_F(TypedUrlStoreOnWindows, EntriesOutsideTheCodePageMakeTheRoundTripExactly) {
  const Items entries = {L"file:///C:/Users/Jos\u00E9/notes.txt", L"http://\uD55C.example/",
                         L"http://\uAD6D.example/", L"http://example.com/\U0001F600",
                         std::wstring(L"http://a.example/") + L'\xDBFF' + L"/"};
  for (std::size_t i = 0; i < entries.size(); ++i) Set(EntryName(i + 1), entries[i]);
  store_.Load(form_);
  EXPECT_EQ(form_.items, entries);

  store_.Save(form_.items);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, EntryName(i + 1)), (RawValue{true, REG_SZ, WideBytes(entries[i])}))
        << i;
  }
}

TEST_F(TypedUrlStoreOnWindows, SaveWritesTwentyEntriesAndAnEmptyListLeavesAnEmptyKey) {
  Items twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(L"http://example.com/" + std::to_wstring(i));
  store_.Save(twenty);
  EXPECT_EQ(ReadKeyContents(HKEY_CURRENT_USER, kKey).values.size(), 20u);
  EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, kKey, L"url20"),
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
