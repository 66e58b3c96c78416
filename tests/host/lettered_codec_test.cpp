// The lettered format's codec without a registry: which entries an MRUList
// names, and the plan that writes a list in place of a history, run step by
// step over a key held as a map to see what a write stopped at each step
// leaves.
#include "stores/lettered_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "core/errors.h"
#include "core/texts.h"
#include "error_of.h"
#include "core/ascii.h"

namespace kestrove {
namespace {

using Entries = std::vector<std::wstring>;
// A key's string values by lower-case name.
using Key = std::map<std::wstring, std::wstring>;

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = FoldAscii(c);
  return s;
}

std::wstring ReadFrom(const Key& key, const std::wstring& name) {
  const auto found = key.find(Lower(name));
  return found == key.end() ? L"" : found->second;
}

// The history as the decoder reads it from the key.
Entries HistoryRow(const Key& key) {
  Entries entries;
  DecodeLettered(
      ReadFrom(key, L"MRUList"), [&](const std::wstring& name) { return ReadFrom(key, name); },
      [&](std::wstring entry) { entries.push_back(std::move(entry)); });
  return entries;
}

TEST(LetteredDecode, TakesTheValuesMruListNamesInItsOrder) {
  const Key letters = {{L"a", L"one"}, {L"b", L"two"}, {L"c", L"three"}, {L"d", L""}, {L"z", L"last"}};
  struct Case {
    const char* name;
    std::wstring mru_list;
    Entries entries;
  };
  const Case cases[] = {
      {"most recent first", L"cab", {L"three", L"one", L"two"}},
      {"missing and empty values skipped", L"cxdey", {L"three"}},
      {"a repeated letter taken at its first place", L"bab", {L"two", L"one"}},
      {"characters other than a-z skipped", L"A1-c\u00E0 \u3042b", {L"three", L"two"}},
      {"values not listed are not shown", L"z", {L"last"}},
      {"an empty list", L"", {}},
      {"every letter", L"zyxwvutsrqponmlkjihgfedcba", {L"last", L"three", L"two", L"one"}},
  };
  for (const Case& c : cases) {
    Entries read;
    DecodeLettered(
        c.mru_list, [&](const std::wstring& name) { return ReadFrom(letters, name); },
        [&](std::wstring entry) { read.push_back(std::move(entry)); });
    EXPECT_EQ(read, c.entries) << c.name;
  }
}

TEST(LetteredDecode, StopsAtAValueThatCannotBeReadWithTheEntriesBeforeIt) {
  Entries read;
  std::set<std::wstring> asked;
  const std::wstring error = ErrorOf([&] {
    DecodeLettered(
        L"cba",
        [&](const std::wstring& name) -> std::wstring {
          asked.insert(name);
          if (name == L"b") throw RegistryError(FormatText(text::kErrorWrongDataType, name));
          return L"entry " + name;
        },
        [&](std::wstring entry) { read.push_back(std::move(entry)); });
  });
  EXPECT_EQ(error, L"'b' \u306E\u30C7\u30FC\u30BF\u578B\u304C\u4E0D\u6B63\u3067\u3059");
  EXPECT_EQ(read, Entries{L"entry c"});
  EXPECT_EQ(asked, (std::set<std::wstring>{L"c", L"b"}));
}

TEST(LetteredName, IsOneLetterInEitherCase) {
  EXPECT_EQ(LetterOf(L"a"), L'a');
  EXPECT_EQ(LetterOf(L"Q"), L'q');
  EXPECT_EQ(LetterOf(L"z"), L'z');
  for (const wchar_t* other : {L"", L"ab", L"MRUList", L"1", L"\u00E9", L"@", L"["}) {
    EXPECT_EQ(LetterOf(other), std::nullopt) << static_cast<int>(other[0]);
  }
}

// One step of a plan: the writes in order, then the deletes.
void ApplyStep(Key& key, const WritePlan& plan, std::size_t step) {
  if (step < plan.writes.size()) {
    key[Lower(plan.writes[step].name)] = plan.writes[step].text;
  } else {
    key.erase(Lower(plan.deletes[step - plan.writes.size()]));
  }
}

std::vector<std::wstring> Names(const Key& key) {
  std::vector<std::wstring> names;
  for (const auto& [name, text] : key) names.push_back(name);
  return names;
}

Key Letters(const Entries& texts) {
  Key key;
  for (std::size_t i = 0; i < texts.size(); ++i) key[std::wstring(1, static_cast<wchar_t>(L'a' + i))] = texts[i];
  return key;
}

Entries Texts(const char* prefix, std::size_t count) {
  Entries texts;
  for (std::size_t i = 0; i < count; ++i) {
    texts.push_back(std::wstring(prefix, prefix + std::char_traits<char>::length(prefix)) + std::to_wstring(i));
  }
  return texts;
}

Entries Concat(Entries a, const Entries& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::wstring Alphabet(std::size_t count) {
  std::wstring letters;
  for (std::size_t i = 0; i < count; ++i) letters.push_back(static_cast<wchar_t>(L'a' + i));
  return letters;
}

Key With(Key key, const std::wstring& name, const std::wstring& text) {
  key[Lower(name)] = text;
  return key;
}

std::wstring Reversed(std::wstring letters) { return {letters.rbegin(), letters.rend()}; }

// Runs the plan one step at a time and checks, after every step, that
// MRUList names only letters holding what they held when it was written, and
// that the history read is the old one until an MRUList is written, all but
// one of the old history's entries or the list's written so far while an
// interim MRUList stands, and the new list once the final MRUList is; at
// the end, the key's exact values, with the letters each entry went to.
TEST(LetteredWrite, KeepsEveryStepReadable) {
  const Entries old26 = Texts("old", 26);
  const Entries new26 = Texts("new", 26);
  struct Case {
    const char* name;
    Key key;
    Entries entries;
    std::wstring letters;  // the final MRUList
    std::size_t lists;     // MRUList writes, the final one included
  };
  const Case cases[] = {
      {"empty key", {}, {L"x", L"y"}, L"ab", 1},
      {"old letters beyond the new ones", {{L"c", L"p"}, {L"d", L"q"}, {L"mrulist", L"dc"}}, {L"x", L"y"}, L"ab", 1},
      {"reordered, one added: the old keep their letters",
       {{L"a", L"x"}, {L"b", L"y"}, {L"mrulist", L"ba"}},
       {L"y", L"x", L"z"},
       L"bac",
       1},
      {"the same list written again", {{L"a", L"x"}, {L"b", L"y"}, {L"mrulist", L"ab"}}, {L"x", L"y"}, L"ab", 1},
      {"a listed letter that reads as empty keeps nothing",
       {{L"a", L""}, {L"b", L"y"}, {L"mrulist", L"ab"}},
       {L"n1", L"n2", L"n3"},
       L"cde",
       1},
      {"full key, one entry less: MRUList alone",
       With(Letters(old26), L"mrulist", Reversed(Alphabet(26))),
       Entries(old26.begin(), old26.begin() + 25),
       Alphabet(25),
       1},
      {"full key reordered: MRUList alone",
       With(Letters(old26), L"mrulist", Alphabet(26)),
       Concat({old26[25]}, Entries(old26.begin(), old26.begin() + 25)),
       L"z" + Alphabet(25),
       1},
      {"full key, one entry replaced: its letter is taken",
       With(Letters(old26), L"mrulist", Alphabet(26)),
       Concat({L"new"}, Entries(old26.begin() + 1, old26.end())),
       Alphabet(26),
       2},
      // Every letter in turn, least recent first.
      {"26 new entries over 26 old", With(Letters(old26), L"mrulist", Alphabet(26)), new26, Reversed(Alphabet(26)), 27},
      {"foreign characters, capitals and repeats in MRUList",
       {{L"a", L"unlisted"}, {L"b", L"old-b"}, {L"mrulist", L"b!Ab"}},
       {L"x"},
       L"a",
       1},
      {"empty list", {{L"a", L"x"}, {L"b", L"y"}, {L"mrulist", L"ba"}}, {}, L"", 1},
      {"other values stay",
       {{L"a", L"x"}, {L"mrulist", L"a"}, {L"mru", L"1"}, {L"aa", L"2"}, {L"0", L"3"}, {L"\u00E9", L"4"}},
       {L"n"},
       L"b",
       1},
  };
  for (const Case& c : cases) {
    const WritePlan plan = PlanLetteredWrite(
        c.entries, ReadFrom(c.key, L"MRUList"), [&](const std::wstring& name) { return ReadFrom(c.key, name); },
        Names(c.key));
    ASSERT_FALSE(plan.writes.empty()) << c.name;
    ASSERT_EQ(Lower(plan.writes.back().name), L"mrulist") << c.name;
    Key key = c.key;
    const Entries old = HistoryRow(key);
    std::set<std::wstring> either(old.begin(), old.end());
    either.insert(c.entries.begin(), c.entries.end());
    Key named_when_listed = key;  // the letters' texts when MRUList was last written
    std::size_t lists_written = 0;
    const std::size_t steps = plan.writes.size() + plan.deletes.size();
    for (std::size_t step = 0; step < steps; ++step) {
      ApplyStep(key, plan, step);
      if (step < plan.writes.size() && Lower(plan.writes[step].name) == L"mrulist") {
        named_when_listed = key;
        ++lists_written;
      }
      for (const wchar_t letter : ListedLetters(ReadFrom(key, L"MRUList"))) {
        const std::wstring name(1, letter);
        EXPECT_EQ(ReadFrom(key, name), ReadFrom(named_when_listed, name)) << c.name << ", step " << step;
      }
      const Entries read = HistoryRow(key);
      if (step + 1 >= plan.writes.size()) {
        EXPECT_EQ(read, c.entries) << c.name << ", step " << step;
      } else if (lists_written == 0) {
        EXPECT_EQ(read, old) << c.name << ", step " << step;
      } else {
        EXPECT_GE(read.size() + 1, old.size()) << c.name << ", step " << step;
        for (const std::wstring& entry : read) EXPECT_TRUE(either.contains(entry)) << c.name << ", step " << step;
      }
    }
    EXPECT_EQ(lists_written, c.lists) << c.name;
    Key expected;
    for (std::size_t i = 0; i < c.entries.size(); ++i) expected[std::wstring(1, c.letters.at(i))] = c.entries[i];
    expected[L"mrulist"] = c.letters;
    for (const auto& [name, text] : c.key) {
      if (!LetterOf(name) && name != L"mrulist") expected[name] = text;
    }
    EXPECT_EQ(key, expected) << c.name;
  }
}

TEST(LetteredWrite, AnUnreadableMruListIsReplacedByAnEmptyOneFirst) {
  const Key key = {{L"a", L"x"}, {L"b", L"y"}};
  const WritePlan plan = PlanLetteredWrite({L"n"}, std::nullopt, [&](const std::wstring& name) { return ReadFrom(key, name); },
                                           Names(key));
  ASSERT_EQ(plan.writes.size(), 3u);
  EXPECT_EQ(plan.writes[0], (ValueWrite{L"MRUList", L""}));
  EXPECT_EQ(plan.writes[1], (ValueWrite{L"a", L"n"}));
  EXPECT_EQ(plan.writes[2], (ValueWrite{L"MRUList", L"a"}));
  EXPECT_EQ(plan.deletes, Entries{L"b"});
}

TEST(LetteredWrite, DeletesLettersUnderTheKeysOwnSpelling) {
  const WritePlan plan = PlanLetteredWrite({L"n1", L"n2"}, L"", [](const std::wstring&) { return L""; }, {L"B", L"Q", L"MRUList"});
  EXPECT_EQ(plan.deletes, Entries{L"Q"});
}

TEST(LetteredWrite, HoldsAtMost26Entries) {
  const auto none = [](const std::wstring&) { return std::wstring(); };
  EXPECT_EQ(PlanLetteredWrite(Texts("e", 26), L"", none, {}).writes.back(), (ValueWrite{L"MRUList", Alphabet(26)}));
  EXPECT_THROW(PlanLetteredWrite(Texts("e", 27), L"", none, {}), std::length_error);
}

}  // namespace
}  // namespace kestrove
