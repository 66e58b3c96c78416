// Every history's store, written over its own earlier write and stopped
// after each change in turn (a process killed part way): the history read
// back holds every old entry, or reads as the list; it holds nothing
// foreign, an entry of the list once readable stays so, and the finished
// write reads as the list. The browser's
// typed times stay each address's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cstdint>
#include <string>
#include <vector>

#include "core/names.h"
#include "fakes/fakes.h"
#include "stores/history_kinds.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Entries = std::vector<std::wstring>;

constexpr std::uint64_t kOldTime = 0x01D0'0000'0000'0001;
constexpr std::uint64_t kNewTime = 0x01DC'0000'0000'0002;

bool Holds(const Entries& entries, const std::wstring& entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

std::string Narrow(const Entries& entries) {
  std::string text;
  for (const std::wstring& entry : entries) text += std::string(entry.begin(), entry.end()) + " ";
  return text;
}

class StoppedWrite : public testing::Test {
 protected:
  Entries Load(HistoryStore& store) {
    VectorSink sink;
    HistoryStamp stamp;
    store.Load(sink, stamp);
    return sink.entries;
  }

  // The browser's typed times, by position, as the history key's entries
  // stand: each is the time of its own address or missing.
  void ExpectOwnTimes(const Entries& old, const std::string& where) {
    const std::wstring times = Data::Path(RootKey::CurrentUser, name::kTypedUrlsTimeKey);
    const std::wstring urls = Data::Path(RootKey::CurrentUser, name::kTypedUrlsKey);
    for (std::size_t position = 1;; ++position) {
      const std::wstring value = L"url" + std::to_wstring(position);
      const Data::Value* entry = data.Find(urls, value);
      if (!entry) break;
      const Data::Value* time = data.Find(times, value);
      if (!time) continue;
      const std::wstring address = fake::FromUtf16(entry->data);
      Data::Value expected{Data::kBinary, {}};
      const std::uint64_t own = Holds(old, address) ? kOldTime : kNewTime;
      for (int i = 0; i < 8; ++i) expected.data.push_back(static_cast<std::uint8_t>(own >> (8 * i)));
      EXPECT_EQ(*time, expected) << where << ", time of " << std::string(address.begin(), address.end());
    }
  }

  fake::RegistryFactory registry;
  Data& data = registry.data;
  KeyPlaces places;
  std::uint64_t now = kOldTime;
  StoreContext context{registry, places, [this] { return now; }};
};

TEST_F(StoppedWrite, EveryStoreKeepsEveryEntryReadableAtEveryStop) {
  // As many entries as the lettered histories hold.
  Entries full;
  for (int i = 0; i < 26; ++i) full.push_back(L"E" + std::to_wstring(i));
  Entries full_less_one = full;
  full_less_one.erase(full_less_one.begin() + 7);
  Entries full_reversed(full.rbegin(), full.rend());
  struct Case {
    const char* name;
    Entries old;
    Entries list;
  };
  const Case cases[] = {
      {"two swapped", {L"A", L"B"}, {L"B", L"A"}},
      {"the last moved first", {L"A", L"B", L"C", L"D"}, {L"D", L"A", L"B", L"C"}},
      {"the first deleted", {L"A", L"B", L"C"}, {L"B", L"C"}},
      {"one deleted in the middle", {L"A", L"B", L"C", L"D"}, {L"A", L"C", L"D"}},
      {"one added first", {L"A", L"B"}, {L"N", L"A", L"B"}},
      {"reversed and grown", {L"A", L"B", L"C"}, {L"C", L"B", L"A", L"N"}},
      {"all replaced", {L"A", L"B"}, {L"X", L"Y", L"Z"}},
      {"all but one replaced by fewer", {L"A", L"B", L"C", L"D"}, {L"D", L"X"}},
      {"emptied", {L"A", L"B"}, {}},
      {"into an empty history", {}, {L"A", L"B"}},
      {"26, one deleted", full, full_less_one},
      {"26 reversed", full, full_reversed},
  };
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    if (!KindOf(history).key_path) continue;  // kept in a file: the command history's own tests
    for (const Case& c : cases) {
      Entries readable_before;  // the list's entries readable at the stop before
      bool finished = false;
      for (int changes = 0; !finished; ++changes) {
        const std::string where = "history " + std::to_string(history) + ", " + c.name + ", stopped after " +
                                  std::to_string(changes) + " changes";
        ASSERT_LT(changes, 400) << where;
        data.keys.clear();
        data.changes_left.reset();
        if (history == kDefaultHistory) data.keys[Data::Path(RootKey::CurrentUser, name::kTypedUrlsTimeKey)];
        const auto store = MakeStore(history, context);
        now = kOldTime;
        store->Save(c.old);
        ASSERT_EQ(Load(*store), c.old) << where;

        now = kNewTime;
        data.changes_left = changes;
        try {
          store->Save(c.list);
          finished = true;
        } catch (const Data::Killed&) {
        }
        data.changes_left.reset();
        const Entries read = Load(*store);
        // Once the history reads as the list, what is left to do only
        // removes values it no longer reaches.
        if (read != c.list) {
          for (const std::wstring& entry : c.old) {
            EXPECT_TRUE(Holds(read, entry)) << where << ": reads " << Narrow(read);
          }
        }
        for (const std::wstring& entry : read) {
          EXPECT_TRUE(Holds(c.old, entry) || Holds(c.list, entry)) << where << ": reads " << Narrow(read);
        }
        for (const std::wstring& entry : readable_before) {
          EXPECT_TRUE(Holds(read, entry)) << where << ": reads " << Narrow(read);
        }
        readable_before.clear();
        for (const std::wstring& entry : c.list) {
          if (Holds(read, entry)) readable_before.push_back(entry);
        }
        if (finished) {
          EXPECT_EQ(read, c.list) << where;
        }
        if (history == kDefaultHistory) ExpectOwnTimes(c.old, where);
      }
    }
  }
}

// A value past the gap after the history (left by an earlier stopped write)
// is removed before a copy written into the gap could join it to the history.
TEST_F(StoppedWrite, AValuePastTheGapNeverJoinsTheHistory) {
  struct Format {
    const wchar_t* key_path;
    const wchar_t* past_the_gap;  // the value after the one right after A, B
  };
  const Format formats[] = {{name::kTypedUrlsKey, L"url4"}, {name::kTypedPathsKey, L"url4"}, {name::kRemoteDesktopKey, L"MRU3"}};
  for (const Format& format : formats) {
    const std::wstring key = Data::Path(RootKey::CurrentUser, format.key_path);
    for (int changes = 0;; ++changes) {
      const std::string where = std::string(format.key_path, format.key_path + std::wcslen(format.key_path)).substr(1) +
                                ", stopped after " + std::to_string(changes) + " changes";
      ASSERT_LT(changes, 20) << where;
      data.keys.clear();
      data.changes_left.reset();
      HistoryRow history = 0;
      while (KindOf(history).key_path != std::wstring(format.key_path)) ++history;
      const auto store = MakeStore(history, context);
      store->Save({L"A", L"B"});
      data.SetString(key, format.past_the_gap, L"Z");
      ASSERT_EQ(Load(*store), (Entries{L"A", L"B"})) << where;
      data.changes_left = changes;
      bool finished = false;
      try {
        store->Save({L"B", L"A"});
        finished = true;
      } catch (const Data::Killed&) {
      }
      data.changes_left.reset();
      const Entries read = Load(*store);
      EXPECT_FALSE(Holds(read, L"Z")) << where << ": reads " << Narrow(read);
      if (finished) break;
    }
  }
}

}  // namespace
}  // namespace kestrove
