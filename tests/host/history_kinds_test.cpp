// The table of history kinds: every row speaks both languages, has a View=
// name and a View menu access key of its own, and its store reads the format
// its key is kept in.
#include "stores/history_kinds.h"

#include <gtest/gtest.h>

#include <set>

#include "bench_histories.h"
#include "core/cp932.h"
#include "core/names.h"
#include "fakes/fakes.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;

bool BothLanguages(const text::Text* text) {
  return text && text->japanese && *text->japanese && text->english && *text->english;
}

// The letter after "&", capital.
wchar_t AccessKey(const std::wstring& caption) {
  const auto at = caption.find(L'&');
  if (at == std::wstring::npos || at + 1 == caption.size()) return L'?';
  const wchar_t c = caption[at + 1];
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

TEST(HistoryKinds, EveryRowHasItsTextsItsNameAndItsKey) {
  std::set<std::wstring> names;
  std::set<wchar_t> japanese_keys, english_keys;
  std::set<std::wstring> keys;
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    const HistoryKind& kind = KindOf(history);
    EXPECT_TRUE(BothLanguages(kind.menu_text)) << history;
    EXPECT_TRUE(BothLanguages(kind.option_text)) << history;
    EXPECT_TRUE(history == kDefaultHistory ? !kind.caption_suffix : BothLanguages(kind.caption_suffix)) << history;
    EXPECT_TRUE(names.insert(fake::Lower(kind.view_name)).second) << history;
    EXPECT_EQ(history == kDefaultHistory, std::wstring(kind.view_name).empty()) << history;
    EXPECT_EQ(HistoryNamed(kind.view_name), history == kDefaultHistory ? std::nullopt : std::optional(history))
        << history;
    const wchar_t key = AccessKey(FromCp932(kind.menu_text->japanese));
    EXPECT_TRUE(japanese_keys.insert(key).second) << history;
    EXPECT_EQ(AccessKey(kind.menu_text->english), key) << history;
    EXPECT_TRUE(english_keys.insert(key).second) << history;
    if (!kind.key_path) continue;  // kept in a file
    EXPECT_TRUE(keys.insert(fake::Lower(kind.key_path)).second) << history;
    EXPECT_EQ(kind.key_path[0], L'\\') << history;
  }
  EXPECT_EQ(HistoryKinds().size(), 6u);
}

TEST(HistoryKinds, TheNewRowsAreTheirHistories) {
  struct Case {
    const wchar_t* view_name;
    const wchar_t* key_path;
    const text::Text* menu_text;
    const text::Text* caption_suffix;
  };
  const Case cases[] = {
      {L"Run", name::kRunMruKey, &text::kMenuViewRun, &text::kCaptionRun},
      {L"RemoteDesktop", name::kRemoteDesktopKey, &text::kMenuViewRemoteDesktop, &text::kCaptionRemoteDesktop},
      {L"NetworkDrive", name::kMapNetworkDriveMruKey, &text::kMenuViewNetworkDrive, &text::kCaptionNetworkDrive},
  };
  // Their rows follow the browser's and File Explorer's, in this order.
  HistoryRow row = 2;
  for (const Case& c : cases) {
    ASSERT_EQ(HistoryNamed(c.view_name), row) << c.view_name;
    const HistoryKind& kind = KindOf(row);
    EXPECT_EQ(std::wstring(kind.key_path), c.key_path) << c.view_name;
    EXPECT_EQ(kind.menu_text, c.menu_text) << c.view_name;
    EXPECT_EQ(kind.caption_suffix, c.caption_suffix) << c.view_name;
    EXPECT_EQ(kind.option_text, &text::kCheckClearHistoryAtStart) << c.view_name;
    EXPECT_FALSE(kind.copied_by_explorer_windows) << c.view_name;
    ++row;
  }
  // PowerShell's, last, is kept in a file and has its own sentences.
  ASSERT_EQ(HistoryNamed(L"PowerShell"), row);
  const HistoryKind& powershell = KindOf(row);
  EXPECT_EQ(powershell.key_path, nullptr);
  EXPECT_EQ(powershell.menu_text, &text::kMenuViewPowerShell);
  EXPECT_EQ(powershell.caption_suffix, &text::kCaptionPowerShell);
  EXPECT_EQ(powershell.option_text, &text::kCheckClearHistoryAtStart);
  EXPECT_EQ(powershell.read_status, &text::kStatusHistoryFileRead);
  EXPECT_EQ(powershell.written_status, &text::kStatusHistoryFileWritten);
  EXPECT_TRUE(powershell.remembered_by_open_powershell);
  for (HistoryRow other = 0; other < row; ++other) {
    EXPECT_EQ(KindOf(other).read_status, &text::kStatusRegistryRead) << other;
    EXPECT_EQ(KindOf(other).written_status, &text::kStatusRegistryWritten) << other;
    EXPECT_FALSE(KindOf(other).remembered_by_open_powershell) << other;
  }
  EXPECT_TRUE(KindOf(*HistoryNamed(L"Explorer")).copied_by_explorer_windows);
  EXPECT_FALSE(KindOf(kDefaultHistory).copied_by_explorer_windows);
}

// The browser's history speaks of addresses and takes 15 entries by Add;
// every other history speaks of entries and takes what Windows keeps of it.
TEST(HistoryKinds, EachRowHasItsWordsAndItsLimitForAdd) {
  struct Case {
    HistoryRow history;
    const text::ListWords* words;
    std::optional<std::size_t> add_limit;
  };
  const Case cases[] = {
      {kDefaultHistory, &text::kAddressWords, 15},
      {*HistoryNamed(L"Explorer"), &text::kEntryWords, 25},
      {*HistoryNamed(L"Run"), &text::kEntryWords, 26},
      {*HistoryNamed(L"RemoteDesktop"), &text::kEntryWords, 10},
      {*HistoryNamed(L"NetworkDrive"), &text::kEntryWords, 26},
      {*HistoryNamed(L"PowerShell"), &text::kEntryWords, std::nullopt},
  };
  ASSERT_EQ(std::size(cases), HistoryKinds().size());
  for (const Case& c : cases) {
    EXPECT_EQ(KindOf(c.history).words, c.words) << c.history;
    EXPECT_EQ(KindOf(c.history).add_limit, c.add_limit) << c.history;
  }
  // A row that names neither speaks of entries and takes any number.
  const HistoryKind plain{L"Plain", &text::kMenuViewRun, nullptr, &text::kCheckClearHistoryAtStart, L"\\x",
                          nullptr};
  EXPECT_EQ(plain.words, &text::kEntryWords);
  EXPECT_EQ(plain.add_limit, std::nullopt);
}

// One key seeded with each format at once: each row's store reads its own.
TEST(HistoryKinds, EachStoreReadsItsFormat) {
  fake::RegistryFactory registry;
  const KeyPlaces places;
  const StoreContext context{registry, places, [] { return std::uint64_t{0}; }};
  auto seed = [&](const wchar_t* path) {
    const std::wstring key = Data::Path(RootKey::CurrentUser, path);
    registry.data.SetString(key, L"a", L"lettered a\\1");
    registry.data.SetString(key, L"b", L"lettered b");
    registry.data.SetString(key, L"MRUList", L"ba");
    registry.data.SetString(key, L"MRU0", L"numbered from 0");
    registry.data.SetString(key, L"url1", L"numbered from 1");
  };
  struct Case {
    const wchar_t* view_name;
    std::vector<std::wstring> entries;
  };
  const Case cases[] = {
      {L"Explorer", {L"numbered from 1"}},
      {L"Run", {L"lettered b", L"lettered a"}},
      {L"RemoteDesktop", {L"numbered from 0"}},
      {L"NetworkDrive", {L"lettered b", L"lettered a\\1"}},
  };
  for (const Case& c : cases) {
    const HistoryRow history = *HistoryNamed(c.view_name);
    seed(KindOf(history).key_path);
    VectorSink sink;
    HistoryStamp stamp;
    ASSERT_TRUE(MakeStore(history, context)->Load(sink, stamp)) << c.view_name;
    EXPECT_EQ(sink.entries, c.entries) << c.view_name;
  }
}

// The bench programs name the histories with core's names only; their list
// is the kinds table's rows after the browser's that the registry keeps, in
// order (the bench's silent runs leave PowerShell's file alone).
TEST(HistoryKinds, TheBenchProgramsListEveryOtherHistory) {
  std::vector<HistoryRow> others;
  for (HistoryRow history = kDefaultHistory + 1; history < HistoryKinds().size(); ++history) {
    if (KindOf(history).key_path) others.push_back(history);
  }
  ASSERT_EQ(bench::kOthers, others.size());
  for (std::size_t i = 0; i < bench::kOthers; ++i) {
    const HistoryKind& kind = KindOf(others[i]);
    EXPECT_EQ(std::wstring(bench::kOtherHistories[i].option_key), std::wstring(name::kStartUpKey) + kind.view_name)
        << i;
    EXPECT_EQ(std::wstring(bench::kOtherHistories[i].key), std::wstring(kind.key_path).substr(1)) << i;
  }
}

}  // namespace
}  // namespace kestrove
