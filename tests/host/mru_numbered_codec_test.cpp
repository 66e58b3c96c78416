// The MRU-numbered format's codec without a registry: which names are its
// values, how far a history is read, and what a write replaces.
#include "stores/mru_numbered_codec.h"

#include <gtest/gtest.h>

#include <map>

#include "core/errors.h"
#include "core/texts.h"
#include "error_of.h"

namespace kestrove {
namespace {

using Entries = std::vector<std::wstring>;

TEST(MruNumberedName, IsMruAndDigits) {
  EXPECT_EQ(kMruNaming.Name(0), L"MRU0");
  EXPECT_EQ(kMruNaming.Name(12), L"MRU12");
  for (const wchar_t* name : {L"MRU0", L"MRU10", L"mru3", L"Mru3", L"MRU01", L"MRU00", L"MRU99999999999999999999999"}) {
    EXPECT_TRUE(IsMruNumberName(name)) << name;
  }
  for (const wchar_t* name : {L"MRU", L"MRU1a", L"MRU-1", L"MRU 1", L"MRU\uFF11", L"XMRU1", L"MRUList", L"url1", L""}) {
    EXPECT_FALSE(IsMruNumberName(name)) << name;
  }
}

TEST(MruNumberedDecode, ReadsUpToTheFirstMissingOrEmptyValue) {
  struct Case {
    const char* name;
    std::map<std::wstring, std::wstring> values;
    Entries entries;
  };
  const Case cases[] = {
      {"in order", {{L"MRU0", L"host-a"}, {L"MRU1", L"10.0.0.2:3390"}}, {L"host-a", L"10.0.0.2:3390"}},
      {"a gap ends it", {{L"MRU0", L"a"}, {L"MRU1", L"b"}, {L"MRU3", L"d"}}, {L"a", L"b"}},
      {"an empty value ends it", {{L"MRU0", L"a"}, {L"MRU1", L""}, {L"MRU2", L"c"}}, {L"a"}},
      {"no MRU0", {{L"MRU1", L"b"}}, {}},
      {"other values beside", {{L"MRU0", L"a"}, {L"MRUList", L"x"}, {L"MRU01", L"y"}}, {L"a"}},
  };
  for (const Case& c : cases) {
    Entries read;
    DecodeMruNumbered(
        [&](const std::wstring& name) {
          const auto found = c.values.find(name);
          return found == c.values.end() ? L"" : found->second;
        },
        [&](std::wstring entry) { read.push_back(std::move(entry)); });
    EXPECT_EQ(read, c.entries) << c.name;
  }
}

TEST(MruNumberedDecode, StopsAtAValueThatCannotBeReadWithTheEntriesBeforeIt) {
  Entries read;
  const std::wstring error = ErrorOf([&] {
    DecodeMruNumbered(
        [](const std::wstring& name) -> std::wstring {
          if (name == L"MRU2") throw RegistryError(FormatText(text::kErrorWrongDataType, name));
          return name + L".example";
        },
        [&](std::wstring entry) { read.push_back(std::move(entry)); });
  });
  EXPECT_EQ(error, L"'MRU2' \u306E\u30C7\u30FC\u30BF\u578B\u304C\u4E0D\u6B63\u3067\u3059");
  EXPECT_EQ(read, (Entries{L"MRU0.example", L"MRU1.example"}));
}

TEST(MruNumberedWrite, WritesInOrderThenDeletesTheOtherNumbers) {
  struct Case {
    const char* name;
    Entries entries;
    Entries current;  // the history the key holds, chosen so that no entry needs a copy
    Entries value_names;
    Entries deletes;
  };
  const Case cases[] = {
      {"shorter list", {L"x", L"y"}, {L"x", L"y", L"c"}, {L"MRU0", L"MRU1", L"MRU2", L"MRU9"}, {L"MRU2", L"MRU9"}},
      {"the value right after the list first",
       {L"x"},
       {L"x", L"b", L"c", L"d"},
       {L"MRU3", L"MRU2", L"mru1", L"MRU0"},
       {L"mru1", L"MRU3", L"MRU2"}},
      {"longer list", {L"x", L"y", L"z"}, {}, {L"MRU0"}, {}},
      {"empty list", {}, {L"a", L"b"}, {L"MRU0", L"mru1"}, {L"MRU0", L"mru1"}},
      // mru1 lies past the gap at MRU0, which the first write fills: it
      // goes before that write.
      {"numbers never written go, whatever the list", {L"x", L"y"}, {}, {L"MRU01", L"MRU00", L"mru1"}, {L"MRU01", L"MRU00"}},
      {"other values stay",
       {L"x"},
       {},
       {L"MRU", L"MRUList", L"MRU1a", L"UsernameHint", L"Default.rdp", L"MRU5"},
       {L"MRU5"}},
  };
  for (const Case& c : cases) {
    const WritePlan plan = PlanMruNumberedWrite(c.entries, c.current, c.value_names);
    std::vector<ValueWrite> writes;
    for (std::size_t i = 0; i < c.entries.size(); ++i) writes.push_back({L"MRU" + std::to_wstring(i), c.entries[i]});
    EXPECT_EQ(plan.writes, writes) << c.name;
    EXPECT_EQ(plan.deletes, c.deletes) << c.name;
  }
}

}  // namespace
}  // namespace kestrove
