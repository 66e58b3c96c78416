// Every history's store on a key that is there but cannot be opened, and on
// a value that cannot be deleted: each is an error naming the key or the
// value, and a refused read hands nothing to the sink. A missing key stays an
// empty history.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "error_of.h"
#include "fakes/fakes.h"
#include "stores/history_kinds.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Entries = std::vector<std::wstring>;

class RefusedKey : public testing::Test {
 protected:
  std::unique_ptr<HistoryStore> Store(HistoryRow history) { return MakeStore(history, context); }

  fake::RegistryFactory registry;
  Data& data = registry.data;
  KeyPlaces places;
  StoreContext context{registry, places, [] { return std::uint64_t{7}; }};
};

TEST_F(RefusedKey, AKeyThatCannotBeOpenedIsAnErrorNamingIt) {
  const std::wstring times_key = Data::Path(RootKey::CurrentUser, name::kTypedUrlsTimeKey);
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    if (!KindOf(history).key_path) continue;  // kept in a file: the command history's own tests
    // The browser's typed times are refused as its history is.
    const std::vector<const wchar_t*> refused = history == kDefaultHistory
                                                    ? std::vector{KindOf(history).key_path, name::kTypedUrlsTimeKey}
                                                    : std::vector{KindOf(history).key_path};
    for (const wchar_t* key_path : refused) {
      const std::wstring key_name = KeyName(key_path);
      const std::string where = std::to_string(history) + " " + std::string(key_name.begin(), key_name.end());
      data = Data{};
      if (history == kDefaultHistory) data.keys[times_key];
      Store(history)->Save({L"A", L"B"});
      const Data before = data;
      data.locked_keys.insert(Data::Path(RootKey::CurrentUser, key_path));

      const auto store = Store(history);
      VectorSink sink;
      sink.entries = {L"shown"};
      HistoryStamp stamp = {1, 2, 3};
      EXPECT_EQ(ErrorOf([&] { store->Load(sink, stamp); }), FormatText(text::kErrorCannotGetData, KeyName(key_path)))
          << where;
      EXPECT_EQ(sink.clears, 0) << where;
      // The stamp of a history not read: its key's as of a missing one.
      ASSERT_EQ(stamp.size(), history == kDefaultHistory ? 2u : 1u) << where;
      EXPECT_EQ(stamp[0], std::nullopt) << where;
      EXPECT_EQ(sink.entries, Entries{L"shown"}) << where;
      for (const Entries& list : {Entries{}, Entries{L"C"}}) {
        EXPECT_EQ(ErrorOf([&] { store->Save(list); }), FormatText(text::kErrorCannotSetValue, KeyName(key_path)))
            << where << ", " << list.size() << " entries";
        EXPECT_EQ(data.keys, before.keys) << where << ", " << list.size() << " entries";
      }
      EXPECT_EQ(data.open_objects, 0) << where;
    }
  }
}

TEST_F(RefusedKey, AMissingKeyIsAnEmptyHistoryCreatedOnWrite) {
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    if (!KindOf(history).key_path) continue;  // kept in a file: the command history's own tests
    data = Data{};
    const auto store = Store(history);
    VectorSink sink;
    sink.entries = {L"shown"};
    HistoryStamp stamp;
    EXPECT_FALSE(store->Load(sink, stamp)) << history;
    EXPECT_EQ(sink.entries, Entries{L"shown"}) << history;
    store->Save({L"A"});
    EXPECT_TRUE(data.HasKey(Data::Path(RootKey::CurrentUser, KindOf(history).key_path))) << history;
    EXPECT_TRUE(store->Load(sink, stamp)) << history;
    EXPECT_EQ(sink.entries, Entries{L"A"}) << history;
  }
}

// A value the write must remove and cannot: the write error names it, where
// deleting quietly would have left an old entry readable after the write.
TEST_F(RefusedKey, AValueThatCannotBeDeletedIsAWriteError) {
  const std::set<std::wstring> names = {L"url2", L"url3", L"mru1", L"mru2", L"b", L"c"};
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    if (!KindOf(history).key_path) continue;  // kept in a file: the command history's own tests
    data = Data{};
    const auto store = Store(history);
    store->Save({L"A", L"B", L"C"});
    data.undeletable_values = names;
    const std::wstring error = ErrorOf([&] { store->Save({L"A"}); });
    bool names_one = false;
    for (const std::wstring& name : names) {
      names_one = names_one || fake::Lower(error) == fake::Lower(FormatText(text::kErrorCannotSetValue, name));
    }
    EXPECT_TRUE(names_one) << history << ": " << error.size();
  }
}

}  // namespace
}  // namespace kestrove
