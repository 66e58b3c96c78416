// When a write asks before it overwrites another program's change, what a
// switch does when its write does not happen, and what a write killed part way
// leaves of the browser's typed times.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/errors.h"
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

Data::Value Time(std::uint64_t time) {
  fake::Bytes bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(time >> (8 * i)));
  return {Data::kBinary, bytes};
}

std::string Narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

using fake::UrlValues;

class OverwriteCheck : public fake::CommandFixture {
 protected:
  const std::wstring urls = Key(name::kTypedUrlsKey);
  const std::wstring times = Key(name::kTypedUrlsTimeKey);
  const std::wstring paths = Key(name::kTypedPathsKey);

  void Add(const std::wstring& text) {
    form.edit_text = text;
    AddEntry(form);
  }
};

// A switch whose write does not happen stays on the history shown, with the
// user's edits and the changed marker, as the close does.
TEST_F(OverwriteCheck, ASwitchWhoseWriteDoesNotHappenStaysWithTheEdits) {
  struct Case {
    const char* name;
    bool declined;  // the overwrite question answered No; otherwise the write fails
  };
  for (const Case c : {Case{"overwrite declined", true}, Case{"write failed", false}}) {
    SCOPED_TRACE(c.name);
    data.keys.clear();
    data.failing_values.clear();
    data.keys[urls] = UrlValues({L"a", L"b"});
    data.keys[paths] = UrlValues({L"C:\\"});
    form.Reset();
    commands.Start();
    Add(L"c");
    if (c.declined) {
      data.SetString(urls, L"url3", L"another program's");
      form.overwrite = false;
    } else {
      data.failing_values.insert(L"url1");
    }
    form.switch_answer = QuestionAnswer::Yes;
    if (c.declined) {
      commands.SwitchHistory(fake::kExplorer);
      EXPECT_EQ(form.overwrite_questions, 1);
    } else {
      EXPECT_THROW(commands.SwitchHistory(fake::kExplorer), RegistryError);
    }
    EXPECT_EQ(commands.Shown(), fake::kBrowser);
    EXPECT_EQ(form.marked_history, fake::kBrowser);
    EXPECT_EQ(form.items, (Items{L"a", L"b", L"c"}));
    EXPECT_TRUE(IsMarkedChanged(form));
    EXPECT_EQ(data.keys.at(paths), UrlValues({L"C:\\"}));
  }
}

TEST_F(OverwriteCheck, AChangeToTheTypedTimesAloneAsks) {
  data.keys[urls] = UrlValues({L"a"});
  data.keys[times] = {{L"url1", Time(1)}};
  commands.Start();
  Add(L"b");
  data.SetRaw(times, L"url1", Data::kBinary, Time(2).data);  // the browser records a visit
  form.overwrite = false;
  EXPECT_FALSE(commands.Write());
  EXPECT_EQ(form.overwrite_questions, 1);
  EXPECT_EQ(data.keys.at(urls), UrlValues({L"a"}));
  EXPECT_EQ(data.keys.at(times), (Values{{L"url1", Time(2)}}));
}

// The program's own writes, whole or not, and a key that is missing are no
// one else's change: the next write asks nothing.
TEST_F(OverwriteCheck, OnlyAnotherProgramsChangeAsks) {
  struct Case {
    const char* name;
    std::function<void()> before_write;
  };
  const Case cases[] = {
      {"after a write that failed part way",
       [this] {
         data.failing_values.insert(L"url2");
         EXPECT_THROW(commands.Write(), RegistryError);
         data.failing_values.clear();
       }},
      {"after a switch to a history whose key is missing", [this] { commands.SwitchHistory(fake::kExplorer); }},
      {"after a switch to a history with no times key",
       [this] {
         data.keys[paths] = UrlValues({L"D:\\"});
         commands.SwitchHistory(fake::kExplorer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.keys.clear();
    data.keys[urls] = UrlValues({L"a"});
    data.keys[times] = {{L"url1", Time(1)}};
    form.Reset();
    commands.Start();
    Add(L"b");
    c.before_write();
    Add(L"c");
    EXPECT_TRUE(commands.Write());
    EXPECT_EQ(form.overwrite_questions, 0);
  }
}

// Both keys' stamps are taken before the first value is read: a change to
// either while a long history is read in batches is someone else's.
TEST_F(OverwriteCheck, AChangeWhileTheHistoryIsReadAsks) {
  Items long_history;
  for (int i = 0; i < 1500; ++i) long_history.push_back(L"http://" + std::to_wstring(i) + L".example/");
  for (const std::wstring& changed_key : {urls, times}) {
    SCOPED_TRACE(Narrow(changed_key));
    data.keys.clear();
    data.keys[urls] = UrlValues(long_history);
    data.keys[times];
    form.Reset();
    bool changed = false;
    form.on_append = [&] {
      if (changed) return;
      changed = true;
      data.Touch(changed_key);  // another program writes between the batches
    };
    commands.Start();
    form.on_append = nullptr;
    ASSERT_TRUE(changed);
    form.overwrite = false;
    EXPECT_FALSE(commands.Write());
    EXPECT_EQ(form.overwrite_questions, 1);
  }
}

// Typed times belong to the history they were read from: after a switch to a
// history whose key is missing and back to a browser's history that is now
// missing too, an address added again gets the time of the write.
TEST_F(OverwriteCheck, TimesDoNotSurviveASwitch) {
  data.keys[urls] = UrlValues({L"a"});
  data.keys[times] = {{L"url1", Time(7)}};
  commands.Start();
  commands.SwitchHistory(fake::kExplorer);
  data.keys.erase(urls);
  commands.SwitchHistory(fake::kBrowser);
  ASSERT_TRUE(form.items.empty());
  Add(L"a");
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(data.keys.at(times), (Values{{L"url1", Time(now)}}));
}

// A write killed at every moment: each address of the history carries its
// own time, old or new, or none; never another address's. No address of the
// list written is lost.
TEST_F(OverwriteCheck, AKilledWriteNeverGivesAnAddressAnothersTime) {
  const Items history = {L"a", L"b", L"c", L"d", L"e"};
  const std::map<std::wstring, std::uint64_t> read_times = {{L"a", 1}, {L"b", 2}, {L"c", 3}, {L"d", 4}, {L"e", 5}};
  bool completed = false;
  for (int changes = 0; !completed; ++changes) {
    SCOPED_TRACE("killed after " + std::to_string(changes) + " changes");
    ASSERT_LT(changes, 100);
    data.keys.clear();
    data.changes_left.reset();
    data.keys[urls] = UrlValues(history);
    for (std::size_t i = 0; i < history.size(); ++i) {
      data.keys[times][L"url" + std::to_wstring(i + 1)] = Time(read_times.at(history[i]));
    }
    form.Reset();
    commands.Start();
    form.item_index = 0;
    commands.DeleteSelected();  // every later address moves up one place
    Add(L"f");
    data.changes_left = changes;
    try {
      completed = commands.Write();
    } catch (const Data::Killed&) {
    }
    data.changes_left.reset();

    std::vector<std::wstring> stored;
    for (std::size_t position = 1;; ++position) {
      const std::wstring name = L"url" + std::to_wstring(position);
      const auto* value = data.Find(urls, name);
      if (!value) break;
      const std::wstring address = fake::FromUtf16(value->data);
      stored.push_back(address);
      const auto* time = data.Find(times, name);
      if (!time) continue;
      const auto own = read_times.find(address);
      const std::uint64_t expected = own != read_times.end() ? own->second : now;
      EXPECT_EQ(*time, Time(expected)) << Narrow(address) << " at " << Narrow(name);
    }
    for (const wchar_t* address : {L"b", L"c", L"d", L"e"}) {
      EXPECT_NE(std::find(stored.begin(), stored.end(), address), stored.end()) << Narrow(address);
    }
  }
}

}  // namespace
}  // namespace kestrove
