// The typed-address times beside the history: which time each entry gets when
// the list is written back, after the user's edits, against the fake registry.
#include "stores/typed_url_times.h"

#include <gtest/gtest.h>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/command_fixture.h"
#include "fakes/url_values.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;  // by lower-case name
using Items = std::vector<std::wstring>;

// Follows the time of each history entry from a reload through the user's edits to the next write.
// Seed fills the history key and the time key, Reload takes in both, the edits change the form,
// and Write stores the list again and then checks the history, the status and the open objects.
// Each test compares the time key itself. The clock is the fixture's now, so a time that was kept
// and a time taken at the write can be told apart. Seeding must come before Reload, and edits
// between Reload and Write.
const std::wstring kKey = Data::Path(RootKey::CurrentUser, name::kTypedUrlsKey);
const std::wstring kTimeKey = Data::Path(RootKey::CurrentUser, name::kTypedUrlsTimeKey);

// FILETIMEs: three in the history, the clock at the write.
constexpr std::uint64_t kT1 = 0x01D9'0000'0000'0001, kT2 = 0x01DA'0000'0000'0002, kT3 = 0x01DB'0000'0000'0003;
constexpr std::uint64_t kNow = 0x01DC'1234'5678'9ABC;

// Stores the eight bytes low byte first: kT1 becomes 01 00 00 00 00 00 D9 01.
Data::Value Time(std::uint64_t time) {
  fake::Bytes bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(time >> (8 * i)));
  return {Data::kBinary, bytes};
}

// url1 ... urlN holding the times.
Values Times(const std::vector<std::uint64_t>& times) {
  Values values;
  // The time of texts[0] belongs under url1, the same name the entry has in the history key. The
  // two keys are matched by these names.
  for (std::size_t i = 0; i < times.size(); ++i) values[L"url" + std::to_wstring(i + 1)] = Time(times[i]);
  return values;
}

using fake::UrlValues;

class TypedTimes : public fake::CommandFixture {
 protected:

  void Seed(const Items& history, const Values& times) {
    data.keys[kKey] = UrlValues(history);
    data.keys[kTimeKey] = times;
  }
  // The user's edits between the reload and the write.
  void Add(const std::wstring& text) {
    form.edit_text = text;
    AddEntry(form);
  }
  void Delete(int index) {
    form.item_index = index;
    commands.DeleteSelected();
  }
  void Write() {
    commands.Write();
    EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
    EXPECT_EQ(data.keys.at(kKey), UrlValues(form.items));
    EXPECT_EQ(data.open_objects, 0);
  }
};

TEST_F(TypedTimes, EachEntryKeepsItsOwnTimeAndANewOneGetsTheTimeOfTheWrite) {
  struct Case {
    const wchar_t* name;
    std::function<void()> edit;
    std::vector<std::uint64_t> times;  // url1, url2, ... after the write
  };
  const std::wstring file = L"C:\\lists\\my.ul";
  const Case cases[] = {
      {L"no edit", [] {}, {kT1, kT2, kT3}},
      {L"delete the first", [this] { Delete(0); }, {kT2, kT3}},
      {L"delete the second", [this] { Delete(1); }, {kT1, kT3}},
      {L"delete the last", [this] { Delete(2); }, {kT1, kT2}},
      {L"nothing selected", [this] { Delete(-1); }, {kT1, kT2, kT3}},
      {L"add", [this] { Add(L"d"); }, {kT1, kT2, kT3, kNow}},
      {L"add a repeat", [this] { Add(L"b"); }, {kT1, kT2, kT3}},
      {L"delete, then add again", [this] { Delete(0); Add(L"a"); }, {kT2, kT3, kNow}},
      {L"clear", [this] { commands.ClearAll(); }, {}},
      {L"clear, then add again", [this] { commands.ClearAll(); Add(L"b"); }, {kNow}},
      {L"open a list file",
       [&] {
         profiles.data.files[file] = {{L"URLs", {{L"url1", L"b"}, {L"url2", L"z"}}}};
         commands.OpenListFile(file);
       },
       {kNow, kNow}},
      {L"open a file that is no list file",
       [&] {
         profiles.data.files[file] = {{L"URLs", {{L"url2", L"b"}}}};
         commands.OpenListFile(file);
       },
       {kT1, kT2, kT3}},
  };
  // Values that are no entry's time stay; times beyond the last entry go.
  const Values others = {{L"other", Data::Sz(L"kept")}, {L"url0", Time(kT1)},   {L"url05", Time(kT1)},
                         {L"urlx", Time(kT1)},          {L"url", Time(kT1)},     {L"url1x", Time(kT1)}};
  for (const Case& c : cases) {
    Values stored = Times({kT1, kT2, kT3, kT3});  // url4 beyond the history
    stored[L"url99999999999999999999"] = Time(kT1);
    stored.insert(others.begin(), others.end());
    Seed({L"a", L"b", L"c"}, stored);
    profiles.data.files.clear();
    form.Reset();
    commands.Reload();
    c.edit();
    Write();
    Values expected = Times(c.times);
    expected.insert(others.begin(), others.end());
    EXPECT_EQ(data.keys.at(kTimeKey), expected) << c.name;
  }
}

TEST_F(TypedTimes, RepeatsAndOddValuesInTheHistory) {
  struct Case {
    const wchar_t* name;
    Items history;
    Values stored;
    std::vector<std::uint64_t> times;  // after a reload and a write
  };
  auto with = [](Values values, const std::wstring& name, std::optional<Data::Value> value) {
    if (value) {
      values[name] = *value;
    } else {
      values.erase(name);
    }
    return values;
  };
  const Values three = Times({kT1, kT2, kT3});
  const Case cases[] = {
      {L"a repeat keeps the first's time", {L"a", L"b", L"a"}, three, {kT1, kT2}},
      {L"a repeat whose first has none", {L"a", L"b", L"a"}, with(three, L"url1", std::nullopt), {kNow, kT2}},
      {L"missing", {L"a", L"b", L"c"}, with(three, L"url2", std::nullopt), {kT1, kNow, kT3}},
      {L"a number", {L"a", L"b", L"c"}, with(three, L"url2", Data::Value{Data::kDword, {1, 0, 0, 0}}),
       {kT1, kNow, kT3}},
      {L"a text", {L"a", L"b", L"c"}, with(three, L"url2", Data::Sz(L"12345678")), {kT1, kNow, kT3}},
      {L"seven bytes", {L"a", L"b", L"c"}, with(three, L"url2", Data::Value{Data::kBinary, fake::Bytes(7, 1)}),
       {kT1, kNow, kT3}},
      {L"nine bytes", {L"a", L"b", L"c"}, with(three, L"url2", Data::Value{Data::kBinary, fake::Bytes(9, 1)}),
       {kT1, kNow, kT3}},
      {L"more times than entries", {L"a", L"b"}, Times({kT1, kT2, kT3, kT3, kT3}), {kT1, kT2}},
      {L"an empty history", {}, three, {}},
  };
  for (const Case& c : cases) {
    Seed(c.history, c.stored);
    form.Reset();
    commands.Reload();
    Write();
    EXPECT_EQ(data.keys.at(kTimeKey), Times(c.times)) << c.name;
  }
}

TEST_F(TypedTimes, WithoutTheTimeKeyNoneIsCreated) {
  data.keys[kKey] = UrlValues({L"a"});
  commands.Reload();
  Add(L"b");
  Write();
  EXPECT_FALSE(data.HasKey(kTimeKey));
}

// The time key is emptied but not deleted, which matters because a missing one would not be
// created again.
TEST_F(TypedTimes, ASilentRunLeavesBothKeysPresentAndEmpty) {
  Seed({L"a", L"b"}, Times({kT1, kT2}));
  arguments = {L"/s"};
  commands.Reload();
  EXPECT_TRUE(form.activation_bound);
  EXPECT_EQ(data.keys.at(kKey), Values{});
  EXPECT_EQ(data.keys.at(kTimeKey), Values{});
}

TEST_F(TypedTimes, ATimeThatCannotBeWrittenIsSkipped) {
  Seed({L"a", L"b", L"c"}, Times({kT3, kT3, kT3}));
  commands.Reload();
  data.keys[kTimeKey] = Times({kT1, kT2, kT3});
  data.failing_binary.insert(L"url1");
  Delete(0);
  Write();  // completes, with status and caption
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  // url1 now holds "b": it is left without a time rather than keeping "a"'s.
  Values expected = Times({kT1, kT3});
  expected.erase(L"url1");
  EXPECT_EQ(data.keys.at(kTimeKey), expected);
}

TEST_F(TypedTimes, AnEntryKeepsTheTimeOfTheWriteThatFirstStoredIt) {
  Seed({L"a"}, Times({kT1}));
  commands.Reload();
  Add(L"b");
  Write();
  // The clock moves on, but "b" already got its time at the first write and must keep it; only "c"
  // is new.
  now = kNow + 1000;
  Add(L"c");
  Write();
  EXPECT_EQ(data.keys.at(kTimeKey), Times({kT1, kNow, kNow + 1000}));
  // The same after a reload in between.
  commands.Reload();
  now = kNow + 2000;
  Write();
  // The write at kNow + 2000 leaves no trace, since after the reload each entry has a stored time.
  EXPECT_EQ(data.keys.at(kTimeKey), Times({kT1, kNow, kNow + 1000}));
}

TEST_F(TypedTimes, AReloadThatCannotOpenTheHistoryKeepsTheTimes) {
  Seed({L"a", L"b"}, Times({kT1, kT2}));
  commands.Reload();
  // With the history key gone, the reload keeps the list and must keep the times that go with it.
  // Dropping them would stamp both entries with kNow.
  data.keys.erase(kKey);
  commands.Reload();
  EXPECT_EQ(form.items, (Items{L"a", L"b"}));
  Write();
  EXPECT_EQ(data.keys.at(kTimeKey), Times({kT1, kT2}));
}

TEST_F(TypedTimes, AReloadThatStopsAtAnErrorKeepsTheTimesOfTheEntriesReadBeforeIt) {
  Seed({L"a", L"b", L"c"}, Times({kT1, kT2, kT3}));
  commands.Reload();
  data.keys[kKey][L"url3"] = Data::Value{Data::kDword, {1, 0, 0, 0}};
  EXPECT_THROW(commands.Reload(), RegistryError);
  EXPECT_EQ(form.items, (Items{L"a", L"b"}));
  Write();
  EXPECT_EQ(data.keys.at(kTimeKey), Times({kT1, kT2}));
}

// More entries than one batch of the reading: each entry in its place, with
// its own time, also after the first is deleted.
TEST_F(TypedTimes, ALongHistoryKeepsEachEntryWithItsTime) {
  Items history;
  std::vector<std::uint64_t> times;
  for (int i = 1; i <= 2500; ++i) {
    history.push_back(L"http://example.com/" + std::to_wstring(i));
    times.push_back(kT1 + static_cast<std::uint64_t>(i));
  }
  Seed(history, Times(times));
  commands.Reload();
  ASSERT_EQ(form.items, history);
  Delete(0);
  Write();
  EXPECT_EQ(data.keys.at(kTimeKey), Times(std::vector<std::uint64_t>(times.begin() + 1, times.end())));
}

}  // namespace
}  // namespace kestrove
