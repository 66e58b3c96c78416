// The lettered store against the fake registry: the Run box's history read
// in MRUList's order with its "\1" taken off, written back with it where it
// belongs, around the key's other values and subkeys; Map Network Drive's
// stored as shown; and what a write stopped at each step leaves.
#include "stores/lettered_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/names.h"
#include "core/texts.h"
#include "error_of.h"
#include "fakes/fakes.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;  // by lower-case name
using Entries = std::vector<std::wstring>;

const std::wstring kRunKey = Data::Path(RootKey::CurrentUser, name::kRunMruKey);
const std::wstring kDriveKey = Data::Path(RootKey::CurrentUser, name::kMapNetworkDriveMruKey);

std::wstring WrongType(const std::wstring& value) { return FormatText(text::kErrorWrongDataType, value); }

class LetteredStoreTest : public testing::Test {
 protected:
  Entries Load() {
    VectorSink sink;
    HistoryStamp stamp;
    EXPECT_TRUE(run.Load(sink, stamp));
    return sink.entries;
  }
  void Seed(const std::wstring& key, const Values& values) { data.keys[key] = values; }
  const Values& Key(const std::wstring& key) { return data.keys.at(key); }

  fake::RegistryFactory registry;
  Data& data = registry.data;
  LetteredStore run{registry, name::kRunMruKey, LetteredStore::Suffix::BackslashOne};
  LetteredStore drive{registry, name::kMapNetworkDriveMruKey};
};

TEST_F(LetteredStoreTest, ReadsTheRunBoxInMruListOrderWithoutTheSuffix) {
  Seed(kRunKey, {{L"a", Data::Sz(L"notepad\\1")},
                 {L"b", Data::Sz(L"cmd /k ver\\1")},
                 {L"c", Data::Sz(L"\\\\server\\share")},
                 {L"d", Data::Sz(L"unlisted\\1")},
                 {L"e", Data::Sz(L"%TEMP%\\1", Data::kExpandSz)},
                 {L"mrulist", Data::Sz(L"ceab")}});
  data.Touch(kRunKey);
  VectorSink sink;
  sink.entries = {L"before"};
  HistoryStamp stamp;
  ASSERT_TRUE(run.Load(sink, stamp));
  EXPECT_EQ(sink.entries, (Entries{L"\\\\server\\share", L"%TEMP%", L"notepad", L"cmd /k ver"}));
  EXPECT_EQ(stamp, HistoryStamp{data.written.at(kRunKey)});
  EXPECT_EQ(run.Stamp(), stamp);
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(LetteredStoreTest, AMissingKeyLeavesTheSinkAlone) {
  VectorSink sink;
  sink.entries = {L"kept"};
  HistoryStamp stamp = {1};
  EXPECT_FALSE(run.Load(sink, stamp));
  EXPECT_EQ(stamp, HistoryStamp{std::nullopt});
  EXPECT_EQ(run.Stamp(), HistoryStamp{std::nullopt});
  EXPECT_EQ(sink.entries, Entries{L"kept"});
  EXPECT_EQ(sink.clears, 0);
}

TEST_F(LetteredStoreTest, NoMruListIsAnEmptyHistory) {
  for (const Values& values : {Values{{L"a", Data::Sz(L"x\\1")}}, Values{{L"a", Data::Sz(L"x")}, {L"mrulist", Data::Sz(L"")}}}) {
    Seed(kRunKey, values);
    VectorSink sink;
    sink.entries = {L"old"};
    HistoryStamp stamp;
    EXPECT_TRUE(run.Load(sink, stamp));
    EXPECT_EQ(sink.entries, Entries{});
  }
}

TEST_F(LetteredStoreTest, AValueOfAnotherTypeIsTheWrongTypeErrorNamingIt) {
  const Data::Value dword{Data::kDword, {1, 0, 0, 0}};
  struct Case {
    const char* name;
    Values values;
    std::wstring error;
    Entries entries;  // what reached the sink before the error
  };
  const Case cases[] = {
      {"MRUList", {{L"a", Data::Sz(L"x")}, {L"mrulist", dword}}, WrongType(L"MRUList"), {}},
      {"a listed letter",
       {{L"a", Data::Sz(L"x\\1")}, {L"b", dword}, {L"c", Data::Sz(L"z")}, {L"mrulist", Data::Sz(L"abc")}},
       WrongType(L"b"),
       {L"x"}},
      {"an unlisted letter is not read", {{L"a", Data::Sz(L"x")}, {L"b", dword}, {L"mrulist", Data::Sz(L"a")}}, L"", {L"x"}},
  };
  for (const Case& c : cases) {
    Seed(kRunKey, c.values);
    VectorSink sink;
    HistoryStamp stamp;
    EXPECT_EQ(ErrorOf([&] { run.Load(sink, stamp); }), c.error) << c.name;
    EXPECT_EQ(sink.entries, c.entries) << c.name;
    EXPECT_EQ(data.open_objects, 0) << c.name;
  }
}

TEST_F(LetteredStoreTest, WritesTheSuffixBackWhereItWasAndOnNewEntries) {
  Seed(kRunKey, {{L"a", Data::Sz(L"plain")}, {L"b", Data::Sz(L"marked\\1")}, {L"mrulist", Data::Sz(L"ab")}});
  ASSERT_EQ(Load(), (Entries{L"plain", L"marked"}));

  run.Save({L"added", L"marked", L"plain"});
  EXPECT_EQ(Key(kRunKey), (Values{{L"a", Data::Sz(L"plain")},
                                  {L"b", Data::Sz(L"marked\\1")},
                                  {L"c", Data::Sz(L"added\\1")},
                                  {L"mrulist", Data::Sz(L"cba")}}));

  run.Forget(L"plain");  // deleted, then typed again
  run.Save({L"plain"});
  EXPECT_EQ(Key(kRunKey), (Values{{L"d", Data::Sz(L"plain\\1")}, {L"mrulist", Data::Sz(L"d")}}));

  ASSERT_EQ(Load(), Entries{L"plain"});
  Seed(kRunKey, {{L"a", Data::Sz(L"plain")}, {L"mrulist", Data::Sz(L"a")}});
  ASSERT_EQ(Load(), Entries{L"plain"});
  run.ForgetAll();  // cleared, or a list file opened
  run.Save({L"plain", L"other"});
  EXPECT_EQ(Key(kRunKey), (Values{{L"b", Data::Sz(L"plain\\1")}, {L"c", Data::Sz(L"other\\1")}, {L"mrulist", Data::Sz(L"bc")}}));
}

TEST_F(LetteredStoreTest, MapNetworkDriveKeepsEveryTextAsStored) {
  Seed(kDriveKey, {{L"a", Data::Sz(L"\\\\server\\share")}, {L"b", Data::Sz(L"\\\\nas\\1")}, {L"mrulist", Data::Sz(L"ba")}});
  VectorSink sink;
  HistoryStamp stamp;
  ASSERT_TRUE(drive.Load(sink, stamp));
  ASSERT_EQ(sink.entries, (Entries{L"\\\\nas\\1", L"\\\\server\\share"}));
  drive.Save({L"\\\\new\\share", L"\\\\nas\\1"});
  EXPECT_EQ(Key(kDriveKey), (Values{{L"b", Data::Sz(L"\\\\nas\\1")},
                                    {L"c", Data::Sz(L"\\\\new\\share")},
                                    {L"mrulist", Data::Sz(L"cb")}}));
  EXPECT_EQ(drive.MaxEntries(), 26u);
}

TEST_F(LetteredStoreTest, WritingLeavesOtherValuesAndSubkeysAndNeverDeletesTheKey) {
  const Data::Value other = Data::Sz(L"kept");
  const Data::Value dword{Data::kDword, {1, 0, 0, 0}};
  Seed(kRunKey, {{L"a", Data::Sz(L"x\\1")},
                 {L"b", Data::Sz(L"y\\1")},
                 {L"q", Data::Sz(L"stale")},
                 {L"mrulist", Data::Sz(L"ba")},
                 {L"other", other},
                 {L"aa", dword}});
  Seed(kRunKey + L"\\sub", {{L"v", other}});
  data.sticky_keys.insert(kRunKey);  // deleting the key would fail: no road tries
  const HistoryStamp stamp = run.Save({});
  EXPECT_EQ(Key(kRunKey), (Values{{L"mrulist", Data::Sz(L"")}, {L"other", other}, {L"aa", dword}}));
  EXPECT_EQ(Key(kRunKey + L"\\sub"), (Values{{L"v", other}}));
  EXPECT_EQ(stamp, HistoryStamp{data.written.at(kRunKey)});

  data.keys.clear();
  run.Save({L"x"});
  EXPECT_EQ(Key(kRunKey), (Values{{L"a", Data::Sz(L"x\\1")}, {L"mrulist", Data::Sz(L"a")}}));
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(LetteredStoreTest, AWriteOfMoreThan26EntriesWritesNothing) {
  Seed(kRunKey, {{L"a", Data::Sz(L"x\\1")}, {L"mrulist", Data::Sz(L"a")}});
  const Values before = Key(kRunKey);
  Entries entries;
  for (int i = 0; i < 27; ++i) entries.push_back(L"e" + std::to_wstring(i));
  EXPECT_EQ(run.MaxEntries(), 26u);
  EXPECT_THROW(run.Save(entries), std::length_error);
  EXPECT_EQ(Key(kRunKey), before);
  entries.pop_back();
  run.Save(entries);
  EXPECT_EQ(Key(kRunKey).at(L"mrulist"), Data::Sz(L"bcdefghijklmnopqrstuvwxyza"));
  EXPECT_EQ(Key(kRunKey).at(L"a"), Data::Sz(L"e25\\1"));
}

// The old history and the new list fit into the letters together: a write
// stopped after any change leaves the old history whole, or the new one once
// the final MRUList is written; nothing is deleted before that, and the
// values around the history stay.
TEST_F(LetteredStoreTest, AStoppedWriteLeavesTheOldHistoryOrTheNewOne) {
  const Values old = {{L"a", Data::Sz(L"x\\1")},
                      {L"b", Data::Sz(L"y\\1")},
                      {L"c", Data::Sz(L"unlisted")},
                      {L"mrulist", Data::Sz(L"ba")},
                      {L"other", Data::Sz(L"kept")}};
  const Entries old_history = {L"y", L"x"};
  const Entries list = {L"new", L"x", L"y", L"w"};
  // x and y keep their letters: two letters, the final list.
  constexpr int kWrites = 3;
  int changes = 0;
  for (;; ++changes) {
    Seed(kRunKey, old);
    Seed(kRunKey + L"\\sub", {{L"v", Data::Sz(L"kept")}});
    ASSERT_EQ(Load(), old_history);
    data.changes_left = changes;
    bool stopped = false;
    try {
      run.Save(list);
    } catch (const Data::Killed&) {
      stopped = true;
    }
    data.changes_left.reset();
    EXPECT_EQ(Load(), changes < kWrites ? old_history : list) << changes;
    if (changes < kWrites) {
      for (const auto& value : old) EXPECT_TRUE(data.Find(kRunKey, value.first)) << changes << " " << value.first;
    }
    EXPECT_EQ(*data.Find(kRunKey, L"other"), Data::Sz(L"kept")) << changes;
    EXPECT_TRUE(data.HasKey(kRunKey + L"\\sub")) << changes;
    if (!stopped) break;
    ASSERT_LT(changes, 20);
  }
  // The writes; nothing to delete.
  EXPECT_EQ(changes, kWrites);
  EXPECT_EQ(Key(kRunKey).size(), 6u);
}

// An MRUList that is no text may name any letter in a form another reader
// takes: no letter changes while it stands.
TEST_F(LetteredStoreTest, AnUnreadableMruListGoesBeforeAnyLetterChanges) {
  const Data::Value binary{Data::kBinary, {'b', 0, 'a', 0}};
  const Values old = {{L"a", Data::Sz(L"x\\1")}, {L"b", Data::Sz(L"y\\1")}, {L"mrulist", binary}};
  for (int changes = 0;; ++changes) {
    ASSERT_LT(changes, 10);
    Seed(kRunKey, old);
    data.changes_left = changes;
    bool stopped = false;
    try {
      run.Save({L"new", L"x"});
    } catch (const Data::Killed&) {
      stopped = true;
    }
    data.changes_left.reset();
    if (*data.Find(kRunKey, L"mrulist") == binary) {
      EXPECT_EQ(Key(kRunKey), old) << changes;
    }
    if (!stopped) break;
  }
  EXPECT_EQ(Key(kRunKey), (Values{{L"a", Data::Sz(L"new\\1")}, {L"b", Data::Sz(L"x\\1")}, {L"mrulist", Data::Sz(L"ab")}}));
}

// A full history whose list replaces entries: the letters of the dropped
// ones are taken one at a time, so a write stopped at any change leaves at
// least 25 whole entries, each an old or a new one.
TEST_F(LetteredStoreTest, AStoppedWriteOverAFullHistoryLeavesAtLeast25) {
  Entries old, list;
  for (int i = 0; i < 26; ++i) old.push_back(L"old" + std::to_wstring(i));
  for (int i = 0; i < 26; ++i) list.push_back(i % 3 ? old[static_cast<std::size_t>(i)] : L"new" + std::to_wstring(i));
  for (int changes = 0;; ++changes) {
    ASSERT_LT(changes, 40);
    data.keys.clear();
    run.Save(old);
    ASSERT_EQ(Load(), old);
    data.changes_left = changes;
    bool stopped = false;
    try {
      run.Save(list);
    } catch (const Data::Killed&) {
      stopped = true;
    }
    data.changes_left.reset();
    const Entries read = Load();
    EXPECT_GE(read.size(), 25u) << changes;
    for (const std::wstring& entry : read) {
      EXPECT_TRUE(std::find(old.begin(), old.end(), entry) != old.end() ||
                  std::find(list.begin(), list.end(), entry) != list.end())
          << changes;
    }
    if (!stopped) {
      EXPECT_EQ(read, list);
      break;
    }
  }
}

// A value that cannot be written stops the write with the error naming it.
TEST_F(LetteredStoreTest, AWriteThatFailsNamesTheValue) {
  Seed(kRunKey, {{L"a", Data::Sz(L"x\\1")}, {L"mrulist", Data::Sz(L"a")}});
  ASSERT_EQ(Load(), Entries{L"x"});
  data.failing_values.insert(L"b");
  EXPECT_EQ(ErrorOf([&] { run.Save({L"y", L"x"}); }), FormatText(text::kErrorCannotSetValue, L"b"));
  EXPECT_EQ(Load(), Entries{L"x"});
}

}  // namespace
}  // namespace kestrove
