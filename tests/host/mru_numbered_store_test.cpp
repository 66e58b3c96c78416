// The MRU-numbered store against the fake registry: Remote Desktop
// Connection's computers read up to the first gap, written over MRU0 ...
// with every other value of the key and everything around it left alone.
// What a write stopped at each change leaves: stopped_write_test.cpp.
#include "stores/mru_numbered_store.h"

#include <gtest/gtest.h>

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

const std::wstring kKey = Data::Path(RootKey::CurrentUser, name::kRemoteDesktopKey);
// Beside Default: the per-host user-name hints and certificates.
const std::wstring kServers = Data::Path(RootKey::CurrentUser, L"\\Software\\Microsoft\\Terminal Server Client\\Servers");

class MruNumberedStoreTest : public testing::Test {
 protected:
  MruNumberedStoreTest() {
    data.keys[kServers + L"\\host-a"] = {{L"usernamehint", Data::Sz(L"DOMAIN\\me")},
                                         {L"certhash", {Data::kBinary, {1, 2, 3}}}};
  }
  Entries Load() {
    VectorSink sink;
    HistoryStamp stamp;
    EXPECT_TRUE(store.Load(sink, stamp));
    return sink.entries;
  }
  const Values& Key() { return data.keys.at(kKey); }

  fake::RegistryFactory registry;
  Data& data = registry.data;
  MruNumberedStore store{registry, name::kRemoteDesktopKey};
};

TEST_F(MruNumberedStoreTest, ReadsUpToTheFirstGapWithTheKeysStamp) {
  data.keys[kKey] = {{L"mru0", Data::Sz(L"host-a")},
                     {L"mru1", Data::Sz(L"10.0.0.2:3390", Data::kExpandSz)},
                     {L"mru3", Data::Sz(L"after the gap")},
                     {L"mru01", Data::Sz(L"not a position")},
                     {L"other", {Data::kDword, {1, 0, 0, 0}}}};
  data.Touch(kKey);
  VectorSink sink;
  sink.entries = {L"before"};
  HistoryStamp stamp;
  ASSERT_TRUE(store.Load(sink, stamp));
  EXPECT_EQ(sink.entries, (Entries{L"host-a", L"10.0.0.2:3390"}));
  EXPECT_EQ(stamp, HistoryStamp{data.written.at(kKey)});
  EXPECT_EQ(store.Stamp(), stamp);
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(MruNumberedStoreTest, AMissingKeyLeavesTheSinkAlone) {
  VectorSink sink;
  sink.entries = {L"kept"};
  HistoryStamp stamp;
  EXPECT_FALSE(store.Load(sink, stamp));
  EXPECT_EQ(stamp, HistoryStamp{std::nullopt});
  EXPECT_EQ(store.Stamp(), HistoryStamp{std::nullopt});
  EXPECT_EQ(sink.entries, Entries{L"kept"});
  EXPECT_EQ(sink.clears, 0);
}

TEST_F(MruNumberedStoreTest, AValueOfAnotherTypeIsTheWrongTypeErrorNamingIt) {
  data.keys[kKey] = {{L"mru0", Data::Sz(L"host-a")}, {L"mru1", {Data::kMultiSz, {0x61, 0, 0, 0, 0, 0}}}};
  VectorSink sink;
  HistoryStamp stamp;
  EXPECT_EQ(ErrorOf([&] { store.Load(sink, stamp); }), FormatText(text::kErrorWrongDataType, L"MRU1"));
  EXPECT_EQ(sink.entries, Entries{L"host-a"});
  EXPECT_EQ(data.open_objects, 0);
}

// A history of more than one batch whose first batch the sink refuses part
// way once: the error goes on, and no entry reaches the sink twice.
TEST_F(MruNumberedStoreTest, AnErrorOfTheSinkStopsTheReading) {
  for (int i = 0; i < 1100; ++i) data.keys[kKey][L"mru" + std::to_wstring(i)] = Data::Sz(L"host" + std::to_wstring(i));
  struct RefusingOnce : VectorSink {
    bool refused = false;
    void Append(const std::vector<std::wstring>& batch) override {
      for (const std::wstring& entry : batch) {
        if (!entries.empty() && !refused) {
          refused = true;
          throw OutOfResourcesError(L"full");
        }
        entries.push_back(entry);
      }
    }
  } sink;
  HistoryStamp stamp;
  EXPECT_EQ(ErrorOf([&] { store.Load(sink, stamp); }), L"full");
  EXPECT_EQ(sink.entries, Entries{L"host0"});
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(MruNumberedStoreTest, WritesOverTheNumbersAndLeavesEverythingElse) {
  const Data::Value other = Data::Sz(L"kept");
  const Data::Value dword{Data::kDword, {1, 0, 0, 0}};
  const Values servers = data.keys.at(kServers + L"\\host-a");
  data.keys[kKey] = {{L"mru0", Data::Sz(L"a")},
                     {L"mru1", Data::Sz(L"b")},
                     {L"mru2", Data::Sz(L"c")},
                     {L"mru7", Data::Sz(L"beyond a gap")},
                     {L"mru01", Data::Sz(L"leading zero")},
                     {L"mru", other},
                     {L"mrulist", other},
                     {L"lastuser", dword}};
  data.keys[kKey + L"\\sub"] = {{L"v", other}};
  data.sticky_keys.insert(kKey);
  const HistoryStamp stamp = store.Save({L"x", L"y"});
  EXPECT_EQ(Key(), (Values{{L"mru0", Data::Sz(L"x")},
                           {L"mru1", Data::Sz(L"y")},
                           {L"mru", other},
                           {L"mrulist", other},
                           {L"lastuser", dword}}));
  EXPECT_EQ(stamp, HistoryStamp{data.written.at(kKey)});
  EXPECT_EQ(data.keys.at(kKey + L"\\sub"), (Values{{L"v", other}}));
  EXPECT_EQ(data.keys.at(kServers + L"\\host-a"), servers);

  store.Save({});
  EXPECT_EQ(Key(), (Values{{L"mru", other}, {L"mrulist", other}, {L"lastuser", dword}}));

  data.keys.erase(kKey);
  data.keys.erase(kKey + L"\\sub");
  store.Save({L"z"});
  EXPECT_EQ(Key(), (Values{{L"mru0", Data::Sz(L"z")}}));
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(MruNumberedStoreTest, AWriteThatFailsNamesTheValue) {
  data.keys[kKey] = {{L"mru0", Data::Sz(L"a")}, {L"mru1", Data::Sz(L"b")}, {L"mru2", Data::Sz(L"c")}};
  data.failing_values.insert(L"MRU1");
  EXPECT_EQ(ErrorOf([&] { store.Save({L"x", L"y"}); }), FormatText(text::kErrorCannotSetValue, L"MRU1"));
  // a and b were copied after the last value before theirs were overwritten.
  EXPECT_EQ(Load(), (Entries{L"x", L"b", L"c", L"a", L"b"}));
}

}  // namespace
}  // namespace kestrove
