// The MRU-numbered format's codec without a registry: which names are its
// values, how far a history is read, and what a write replaces.
#include "stores/mru_numbered_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "core/errors.h"
#include "core/texts.h"
#include "error_of.h"

namespace kestrove {
namespace {

using Entries = std::vector<std::wstring>;

TEST(MruNumberedName, IsMruAndDigits) {
  EXPECT_EQ(MruName(0), L"MRU0");
  EXPECT_EQ(MruName(12), L"MRU12");
  struct Case {
    const wchar_t* name;
    std::optional<std::size_t> number;
  };
  const Case cases[] = {
      {L"MRU0", 0},
      {L"MRU9", 9},
      {L"MRU10", 10},
      {L"mru3", 3},   // the same value as MRU3
      {L"Mru3", 3},
      {L"MRU01", SIZE_MAX},  // another value than MRU1, never written
      {L"MRU00", SIZE_MAX},
      {L"MRU99999999999999999999999", SIZE_MAX},
      {L"MRU", std::nullopt},
      {L"MRU1a", std::nullopt},
      {L"MRU-1", std::nullopt},
      {L"MRU 1", std::nullopt},
      {L"MRU\uFF11", std::nullopt},  // a full-width digit
      {L"XMRU1", std::nullopt},
      {L"MRUList", std::nullopt},
      {L"url1", std::nullopt},
      {L"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MruNumber(c.name), c.number) << c.name;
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
    Entries value_names;
    Entries deletes;
  };
  const Case cases[] = {
      {"shorter list", {L"x", L"y"}, {L"MRU0", L"MRU1", L"MRU2", L"MRU9"}, {L"MRU2", L"MRU9"}},
      {"longer list", {L"x", L"y", L"z"}, {L"MRU0"}, {}},
      {"empty list", {}, {L"MRU0", L"mru1"}, {L"MRU0", L"mru1"}},
      {"numbers never written go, whatever the list", {L"x", L"y"}, {L"MRU01", L"MRU00", L"mru1"}, {L"MRU01", L"MRU00"}},
      {"other values stay",
       {L"x"},
       {L"MRU", L"MRUList", L"MRU1a", L"UsernameHint", L"Default.rdp", L"MRU5"},
       {L"MRU5"}},
  };
  for (const Case& c : cases) {
    const WritePlan plan = PlanMruNumberedWrite(c.entries, c.value_names);
    std::vector<ValueWrite> writes;
    for (std::size_t i = 0; i < c.entries.size(); ++i) writes.push_back({L"MRU" + std::to_wstring(i), c.entries[i]});
    EXPECT_EQ(plan.writes, writes) << c.name;
    EXPECT_EQ(plan.deletes, c.deletes) << c.name;
  }
}

}  // namespace
}  // namespace kestrove
