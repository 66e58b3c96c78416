// A write after a reading that stopped on a value it could not read: on
// every history but the browser's the values the reading did not reach stay,
// and the history reads as far as before; the browser's history is
// replaced whole. Clear all (ForgetAll) lets the next write remove them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/texts.h"
#include "error_of.h"
#include "fakes/fakes.h"
#include "stores/history_kinds.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;  // by lower-case name
using Entries = std::vector<std::wstring>;

const Data::Value kBinary{Data::kBinary, {1, 2, 3}};

struct Layout {
  Values values;               // "one", an unreadable value, then "three"
  std::wstring bad, after;     // the unreadable value's name and the next one's
};

// The history's values in its own format.
Layout LayoutOf(HistoryRow history) {
  const std::wstring key = KindOf(history).key_path;
  if (key.find(L"RunMRU") != std::wstring::npos) {
    return {{{L"a", Data::Sz(L"one\\1")}, {L"b", kBinary}, {L"c", Data::Sz(L"three\\1")}, {L"mrulist", Data::Sz(L"abc")}},
            L"b", L"c"};
  }
  if (key.find(L"Map Network Drive") != std::wstring::npos) {
    return {{{L"a", Data::Sz(L"one")}, {L"b", kBinary}, {L"c", Data::Sz(L"three")}, {L"mrulist", Data::Sz(L"abc")}},
            L"b", L"c"};
  }
  if (key.find(L"Terminal Server Client") != std::wstring::npos) {
    return {{{L"mru0", Data::Sz(L"one")}, {L"mru1", kBinary}, {L"mru2", Data::Sz(L"three")}}, L"mru1", L"mru2"};
  }
  return {{{L"url1", Data::Sz(L"one")}, {L"url2", kBinary}, {L"url3", Data::Sz(L"three")}}, L"url2", L"url3"};
}

class ReadErrorWrite : public testing::Test {
 protected:
  fake::RegistryFactory registry;
  Data& data = registry.data;
  KeyPlaces places;
  StoreContext context{registry, places, [] { return std::uint64_t{7}; }};
};

TEST_F(ReadErrorWrite, KeepsWhatTheReadingDidNotReach) {
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    if (!KindOf(history).key_path) continue;  // kept in a file: the command history's own tests
    const std::wstring key = Data::Path(RootKey::CurrentUser, KindOf(history).key_path);
    const Layout layout = LayoutOf(history);
    ASSERT_TRUE(history != kDefaultHistory || layout.bad == L"url2");
    data = Data{};
    data.keys[key] = layout.values;
    const auto store = MakeStore(history, context);
    VectorSink sink;
    HistoryStamp stamp;
    const std::wstring error = FormatText(text::kErrorWrongDataType, layout.bad);
    EXPECT_EQ(fake::Lower(ErrorOf([&] { store->Load(sink, stamp); })), fake::Lower(error)) << history;
    ASSERT_EQ(sink.entries, Entries{L"one"}) << history;

    store->Save({L"one"});
    const bool kept = history != kDefaultHistory;
    EXPECT_EQ(data.Find(key, layout.bad) != nullptr, kept) << history;
    const Data::Value* after = data.Find(key, layout.after);
    EXPECT_EQ(after != nullptr, kept) << history;
    if (kept) {
      if (after) {
        EXPECT_EQ(*after, layout.values.at(layout.after)) << history;
      }
      // The reading meets the same value again after the same entry.
      EXPECT_EQ(fake::Lower(ErrorOf([&] { store->Load(sink, stamp); })), fake::Lower(error)) << history;
      EXPECT_EQ(sink.entries, Entries{L"one"}) << history;
      // Until the list is cleared: then the history goes whole.
      store->ForgetAll();
      store->Save({});
      EXPECT_EQ(data.Find(key, layout.bad), nullptr) << history;
      EXPECT_EQ(data.Find(key, layout.after), nullptr) << history;
    }
  }
}

}  // namespace
}  // namespace kestrove
