// The typed-address history store through SystemRegistry, on a scratch key under
// HKEY_CURRENT_USER.
#include "stores/numbered_history_store.h"

#include <gtest/gtest.h>

#include "fakes/fakes.h"
#include "core/errors.h"
#include "core/texts.h"
#include "stores/entry_name.h"
#include "adapters/registry.h"
#include "support/registry.h"
#include "support/text.h"

namespace kestrove::win {
namespace {

using namespace driver;
using Items = std::vector<std::wstring>;

constexpr char kKey[] = "Software\\KestroveTest\\TypedURLs";

class NumberedHistoryStoreOnWindows : public testing::Test {
 protected:
  void SetUp() override { RegDeleteKeyTree(HKEY_CURRENT_USER, kKey); }
  void TearDown() override { RegDeleteKeyTree(HKEY_CURRENT_USER, "Software\\KestroveTest"); }

  static void Set(const std::wstring& name, const std::wstring& text) {
    RegSet(HKEY_CURRENT_USER, kKey, Utf8(name), RegValue::WideString(text));
  }

  // Loads the history into form_'s list.
  bool Load() {
    struct Sink : EntrySink {
      explicit Sink(fake::Form& f) : form(f) {}
      void Clear() override { form.Clear(); }
      void Append(const std::vector<std::wstring>& batch) override { form.Append(batch); }
      fake::Form& form;
    } sink(form_);
    return store_.Load(sink, stamp_);
  }

  SystemRegistryFactory factory_;
  NumberedHistoryStore store_{factory_, L"\\" + Utf16(kKey)};
  fake::Form form_;
  HistoryStamp stamp_;
};

TEST_F(NumberedHistoryStoreOnWindows, LoadStopsAtTheFirstMissingOrEmptyValue) {
  Set(L"url1", L"http://a.example/");
  Set(L"url2", L"表示");
  Set(L"url4", L"http://d.example/");
  RegSet(HKEY_CURRENT_USER, kKey, "url5", RegValue::String("%TEMP%\\x", REG_EXPAND_SZ));
  form_.items = {L"old"};
  Load();
  EXPECT_EQ(form_.items, (Items{L"http://a.example/", L"表示"}));

  Set(L"url3", L"");
  Load();
  EXPECT_EQ(form_.items.size(), 2u);

  Set(L"url3", L"http://c.example/");
  Load();
  EXPECT_EQ(form_.items, (Items{L"http://a.example/", L"表示", L"http://c.example/", L"http://d.example/",
                                L"%TEMP%\\x"}));
}

TEST_F(NumberedHistoryStoreOnWindows, LoadLeavesTheListWhenTheKeyIsMissing) {
  form_.items = {L"edited", L"entries"};
  Load();
  EXPECT_EQ(form_.items, (Items{L"edited", L"entries"}));
}

TEST_F(NumberedHistoryStoreOnWindows, LoadStopsAtANumberWithTheEntriesBeforeIt) {
  Set(L"url1", L"a");
  Set(L"url2", L"b");
  RegSet(HKEY_CURRENT_USER, kKey, "url3", RegValue::Dword(5));
  Set(L"url4", L"d");
  std::wstring error;
  try {
    Load();
  } catch (const RegistryError& e) {
    error = e.Message();
  }
  EXPECT_EQ(error, FormatText(text::kErrorWrongDataType, L"url3"));
  EXPECT_EQ(form_.items, (Items{L"a", L"b"}));
}

TEST_F(NumberedHistoryStoreOnWindows, SaveReplacesEverythingInTheKey) {
  for (int i = 1; i <= 25; ++i) Set(L"url" + std::to_wstring(i), L"old" + std::to_wstring(i));
  Set(L"other", L"x");
  Set(L"url02", L"x");
  RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\sub", "v", "x");
  RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\sub\\deeper", "v", "x");

  store_.Save({L"x", L"表示"});
  EXPECT_EQ(RegValueNames(HKEY_CURRENT_USER, kKey).size(), 2u);
  EXPECT_TRUE(RegSubkeys(HKEY_CURRENT_USER, kKey).empty());
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kKey, "url1"), RegValue::WideString(L"x"));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kKey, "url2"), RegValue::WideString(L"表示"));
}

// Entries that code page 932 cannot hold, two of them differing only in such a
// character, come back from a load and a save unit for unit.
TEST_F(NumberedHistoryStoreOnWindows, EntriesOutsideTheCodePageMakeTheRoundTripExactly) {
  const Items entries = {L"file:///C:/Users/Jos\u00E9/notes.txt", L"http://\uD55C.example/",
                         L"http://\uAD6D.example/", L"http://example.com/\U0001F600",
                         std::wstring(L"http://a.example/") + L'\xDBFF' + L"/"};
  for (std::size_t i = 0; i < entries.size(); ++i) Set(EntryName(i + 1), entries[i]);
  Load();
  EXPECT_EQ(form_.items, entries);

  store_.Save(form_.items);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kKey, Utf8(EntryName(i + 1))), RegValue::WideString(entries[i])) << i;
  }
}

TEST_F(NumberedHistoryStoreOnWindows, SaveWritesTwentyEntriesAndAnEmptyListLeavesAnEmptyKey) {
  Items twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(L"http://example.com/" + std::to_wstring(i));
  store_.Save(twenty);
  EXPECT_EQ(RegValueNames(HKEY_CURRENT_USER, kKey).size(), 20u);
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kKey, "url20"), RegValue::WideString(L"http://example.com/20"));
  Load();
  EXPECT_EQ(form_.items, twenty);

  store_.Save({});
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kKey));
  EXPECT_TRUE(RegValueNames(HKEY_CURRENT_USER, kKey).empty());
  EXPECT_TRUE(RegSubkeys(HKEY_CURRENT_USER, kKey).empty());
}

// The overwrite check relies on the key's last-write time: it moves when a
// value is set or deleted, not when the key is only read, and a save reports
// the time it left.
TEST_F(NumberedHistoryStoreOnWindows, TheStampMovesWithEveryChangeOfTheKey) {
  EXPECT_EQ(store_.Stamp(), HistoryStamp{std::nullopt});
  Set(L"url1", L"a");
  ASSERT_TRUE(Load());
  ASSERT_EQ(stamp_.size(), 1u);
  ASSERT_TRUE(stamp_[0].has_value());
  EXPECT_EQ(store_.Stamp(), stamp_);
  Sleep(20);
  Set(L"url2", L"b");
  const HistoryStamp after_set = store_.Stamp();
  EXPECT_NE(after_set, stamp_);
  Sleep(20);
  ASSERT_EQ(RegDeleteKeyValueW(HKEY_CURRENT_USER, Utf16(kKey).c_str(), L"url2"), ERROR_SUCCESS);
  const HistoryStamp after_delete = store_.Stamp();
  EXPECT_NE(after_delete, after_set);
  Sleep(20);
  const HistoryStamp saved = store_.Save({L"x"});
  EXPECT_NE(saved, after_delete);
  EXPECT_EQ(store_.Stamp(), saved);
}

}  // namespace
}  // namespace kestrove::win
