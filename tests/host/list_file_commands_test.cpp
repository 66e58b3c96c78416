// Opening and saving list files: the command steps against the fake window
// and profile files.
#include <gtest/gtest.h>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/texts.h"
#include "fakes/command_fixture.h"
#include "stores/list_file.h"
#include "stores/list_file_section.h"

namespace kestrove {
namespace {

using Lines = std::vector<std::pair<std::wstring, std::wstring>>;

class ListFileCommands : public fake::CommandFixture {
 protected:
  const std::wstring path = L"C:\\lists\\my.ul";

  void SetUp() override {
    form.items = {L"old1", L"old2"};
    form.edit_text = L"typed";
    form.status = L"before";
    form.caption = FromCp932(text::kCaptionChanged.japanese);
  }
  void File(const Lines& urls, const std::wstring& section = L"URLs") {
    profiles.data.files[path].emplace_back(section, urls);
  }
  fake::ProfileData::Section* Urls() { return profiles.data.FindSection(path, L"URLs"); }
  void ExpectUntouched() {
    EXPECT_EQ(form.items, (std::vector<std::wstring>{L"old1", L"old2"}));
    EXPECT_EQ(form.edit_text, L"typed");
    EXPECT_EQ(form.status, L"before");
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  }
};

TEST_F(ListFileCommands, OpenWithoutKeyUrl1ChangesNothing) {
  const std::pair<const wchar_t*, std::function<void()>> setups[] = {
      {L"missing file", [] {}},
      {L"no section URLs", [&] { File({{L"url1", L"a"}}, L"Other"); }},
      {L"url2 without url1", [&] { File({{L"url2", L"a"}}); }},
      {L"url1 listed beyond the key-name buffer", [&] {
         Lines lines;
         // Names of nine characters, each listed with its NUL.
         for (int i = 0; lines.size() * 10 < kKeyNamesBufferChars; ++i) {
           lines.emplace_back(L"key" + std::to_wstring(100000 + i), L"x");
         }
         lines.emplace_back(L"url1", L"a");
         File(lines);
       }},
  };
  for (const auto& [name, setup] : setups) {
    profiles.data.files.clear();
    setup();
    commands.OpenListFile(path);
    SCOPED_TRACE(name);
    ExpectUntouched();
  }
  EXPECT_EQ(profiles.data.open_objects, 0);
}

TEST_F(ListFileCommands, OpenReadsUpToTheFirstGapOrEmptyEntry) {
  struct Case {
    const wchar_t* name;
    Lines urls;
    std::vector<std::wstring> items;
  };
  const Case cases[] = {
      {L"gap after url2", {{L"url1", L"a"}, {L"url2", L"b"}, {L"url4", L"d"}}, {L"a", L"b"}},
      {L"empty url3", {{L"url1", L"a"}, {L"url2", L"b"}, {L"url3", L""}, {L"url4", L"d"}}, {L"a", L"b"}},
      {L"empty url1", {{L"url1", L""}, {L"url2", L"b"}}, {}},
      {L"capitals, any order", {{L"URL2", L"b"}, {L"Url1", L"a"}}, {L"a", L"b"}},
      {L"blanks and quotes", {{L"url1", L"  a b  "}, {L"url2", L"\"q\""}, {L"url3", L"'s'"}}, {L"a b", L"q", L"s"}},
      // Read in place, a name with its digits turned round would pass for url10 and url12.
      {L"url01 as 10th line, url21 as 12th",
       {{L"url1", L"1"}, {L"url2", L"2"}, {L"url3", L"3"}, {L"url4", L"4"}, {L"url5", L"5"}, {L"url6", L"6"},
        {L"url7", L"7"}, {L"url8", L"8"}, {L"url9", L"9"}, {L"url01", L"x"}, {L"url11", L"y"}, {L"url21", L"z"}},
       {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
  };
  for (const Case& c : cases) {
    profiles.data.files.clear();
    File(c.urls);
    form.edit_text = L"typed";
    form.caption = FromCp932(text::kCaptionChanged.japanese);
    commands.OpenListFile(path);
    EXPECT_EQ(form.items, c.items) << c.name;
    EXPECT_EQ(form.edit_text, L"") << c.name;
    EXPECT_EQ(form.status, FromCp932(text::kStatusFileRead.japanese)) << c.name;
    EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese)) << c.name;
  }
}

TEST_F(ListFileCommands, OpenLoadsTwentyEntriesInOneSectionReadAndDropsRepeats) {
  Lines urls;
  for (int i = 1; i <= 20; ++i) urls.emplace_back(L"url" + std::to_wstring(i), L"u" + std::to_wstring(i % 19));
  File(urls);
  commands.OpenListFile(path);
  ASSERT_EQ(form.items.size(), 19u);  // u1 comes twice (url1, url20)
  EXPECT_EQ(form.items.front(), L"u1");
  EXPECT_EQ(form.items.back(), L"u0");
  // The repeat sentence of the clean-up is replaced at once.
  EXPECT_EQ(form.status, FromCp932(text::kStatusFileRead.japanese));
  EXPECT_EQ(profiles.data.section_reads, 1);
  EXPECT_EQ(profiles.data.key_reads, 0);
}

// The per-key read would cut an entry to kProfileValueMax characters.
TEST_F(ListFileCommands, OpenReadsEntriesOfAnyLengthWhole) {
  const std::wstring long_entry(3000, 'x'), quoted = L"\"" + std::wstring(kProfileValueMax, 'q') + L"\"";
  File({{L"url1", L"a"}, {L"url2", long_entry}, {L"url3", quoted}, {L"url4", L"d"}});
  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"a", long_entry, std::wstring(kProfileValueMax, 'q'), L"d"}));
  EXPECT_EQ(profiles.data.key_reads, 0);
}

TEST_F(ListFileCommands, OpenStopsWhenTheBoxRefusesAnEntry) {
  File({{L"url1", L"a"}, {L"url2", L"b"}, {L"url3", L"c"}});
  form.refuse_from = 2;
  try {
    commands.OpenListFile(path);
    ADD_FAILURE() << "no error";
  } catch (const OutOfResourcesError& e) {
    EXPECT_EQ(e.Message(), FromCp932(text::kErrorCannotInsertLine.japanese));
  }
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(form.edit_text, L"typed");
  EXPECT_EQ(form.status, L"before");
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(profiles.data.open_objects, 0);
}

// Every key named "url" and digits goes, numbered past the list or not, also
// a second line of a name; the section's other keys and other sections stay.
TEST_F(ListFileCommands, SaveWritesExactlyTheListAndKeepsEverythingElse) {
  File({{L"url1", L"1"}, {L"url2", L"2"}, {L"name", L"n"}, {L"url3", L"3"}, {L"URL1", L"again"}, {L"url01", L"z"},
        {L"url", L"u"}, {L"url4", L"4"}, {L"url5", L"5"}});
  profiles.data.files[path].emplace_back(L"Other", Lines{{L"url9", L"v"}});
  form.items = {L"a", L"b", L"c"};
  commands.SaveListFile(path);
  EXPECT_EQ(*Urls(), (Lines{{L"name", L"n"}, {L"url", L"u"}, {L"url1", L"a"}, {L"url2", L"b"}, {L"url3", L"c"}}));
  EXPECT_EQ(*profiles.data.FindSection(path, L"Other"), (Lines{{L"url9", L"v"}}));
  EXPECT_EQ(profiles.data.section_writes, 1);
  EXPECT_EQ(profiles.data.key_writes, 0);
  EXPECT_EQ(form.edit_text, L"");
  EXPECT_EQ(form.status, FromCp932(text::kStatusFileWritten.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  EXPECT_EQ(profiles.data.open_objects, 0);

  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST_F(ListFileCommands, OpenAndSaveReadTheBoxAtMostOnce) {
  File({{L"url1", L"a"}, {L"url2", L"b"}, {L"url3", L"a"}});
  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(form.item_reads, 0u);
  form.items = {L"c", L"", L"c", L"d"};  // a list a refused insert left uncleaned
  commands.SaveListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"c", L"d"}));
  EXPECT_EQ(form.item_reads, 4u);
}

TEST_F(ListFileCommands, SaveOfAnEmptyListClearsTheEntriesOfAFileAndCreatesNone) {
  struct Case {
    const wchar_t* name;
    std::optional<Lines> urls;  // nothing: no file
    std::optional<Lines> after;
  };
  const Case cases[] = {
      {L"no file", std::nullopt, std::nullopt},
      {L"a list file", Lines{{L"url1", L"1"}, {L"k", L"v"}, {L"url2", L"2"}}, Lines{{L"k", L"v"}}},
      {L"a file without entries", Lines{{L"k", L"v"}}, Lines{{L"k", L"v"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profiles.data = {};
    if (c.urls) File(*c.urls);
    SetUp();
    form.items.clear();
    commands.SaveListFile(path);
    EXPECT_EQ(profiles.data.files.count(path), c.after ? 1u : 0u);
    if (c.after) {
      EXPECT_EQ(*Urls(), *c.after);
    }
    EXPECT_EQ(profiles.data.files.size(), c.after ? 1u : 0u) << "a copy is left beside the file";
    if (!c.urls || c.urls == c.after) {
      EXPECT_EQ(profiles.data.copies_made + profiles.data.section_writes + profiles.data.key_writes, 0);
    }
    EXPECT_EQ(form.edit_text, L"");
    EXPECT_EQ(form.status, FromCp932(text::kStatusFileWritten.japanese));
    EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
    commands.OpenListFile(path);
    EXPECT_EQ(form.items, std::vector<std::wstring>{}) << "the file still reads as a list";
  }
}

TEST_F(ListFileCommands, SaveGoesKeyByKeyWhereARewriteCouldDiffer) {
  struct Case {
    const wchar_t* name;
    std::vector<std::wstring> items;
    std::optional<std::wstring> stored;  // what the file holds beyond its lines
  };
  const Case cases[] = {
      {L"blanks around an entry", {L"a", L" b "}, std::nullopt},
      {L"a comment the platform does not list", {L"a", L"b"}, L"[URLs]\r\n; mine\r\nurl1=x\r\n"},
  };
  for (const Case& c : cases) {
    profiles.data.files.clear();
    profiles.data.key_writes = profiles.data.section_writes = 0;
    File({{L"url1", L"x"}});
    if (c.stored) profiles.data.stored_text[path] = *c.stored;
    form.items = c.items;
    commands.SaveListFile(path);
    EXPECT_EQ(profiles.data.key_writes, 3) << c.name << ": url1 deleted, url1 and url2 written";
    EXPECT_EQ(profiles.data.section_writes, 0) << c.name;
    EXPECT_EQ(*Urls(), (Lines{{L"url1", c.items[0]}, {L"url2", c.items[1]}})) << c.name;
    EXPECT_EQ(form.status, FromCp932(text::kStatusFileWritten.japanese)) << c.name;
  }
}

TEST_F(ListFileCommands, RefusedWriteNamesTheFileAndLeavesTheWindowAsItWas) {
  for (const bool plain : {true, false}) {
    profiles.data.unwritable.insert(path);
    form.items = {L"old1", plain ? L"old2" : L" old2"};
    try {
      commands.SaveListFile(path);
      ADD_FAILURE() << "no error";
    } catch (const ProfileFileError& e) {
      EXPECT_EQ(e.Message(), FormatText(text::kErrorCannotWriteFile, path));
    }
    EXPECT_EQ(form.edit_text, L"typed");
    EXPECT_EQ(form.status, L"before");
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
    EXPECT_EQ(profiles.data.open_objects, 0);
  }
}

TEST_F(ListFileCommands, SavedEntriesComeBackWithoutBlanksOrEnclosingQuotes) {
  form.items = {L"  padded  ", L"\"quoted\"", L"'single'", L"plain"};
  commands.SaveListFile(path);
  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"padded", L"quoted", L"single", L"plain"}));
}

TEST_F(ListFileCommands, SaveRefusesAnEntryTheFileCannotHoldBeforeWritingAnything) {
  struct Case {
    const wchar_t* name;
    std::vector<std::wstring> items;
    std::wstring refused;  // empty: the save goes through
  };
  // The file's code page has no code for the Hangul syllable; it has one for é.
  const Case cases[] = {
      {L"line feed", {L"a", L"b\nc", L"d"}, L"b\nc"},
      {L"carriage return", {L"a\r", L"b"}, L"a\r"},
      {L"character without a code", {L"a", L"http://\uD55C.example/"}, L"http://\uD55C.example/"},
      {L"the first of several is named", {L"ok", L"\uD55C", L"x\ny"}, L"\uD55C"},
      {L"line break before a character without a code", {L"x\r\ny", L"\uD55C"}, L"x\r\ny"},
      {L"characters with a code are saved", {L"Jos\u00E9", L"b"}, L""},
      {L"longer than the per-key read hands back", {L"a", std::wstring(kProfileValueMax + 1, L'x')}, L""},
  };
  for (const Case& c : cases) {
    profiles.data.files.clear();
    profiles.data.key_writes = profiles.data.section_writes = 0;
    profiles.data.unstorable = {L'\uD55C'};
    File({{L"url1", L"x"}, {L"url2", L"y"}, {L"url3", L"z"}});
    const auto file_before = profiles.data.files;
    SetUp();
    form.items = c.items;
    std::wstring error;
    try {
      commands.SaveListFile(path);
    } catch (const ProfileFileError& e) {
      error = e.Message();
    }
    EXPECT_EQ(profiles.data.open_objects, 0) << c.name;
    if (c.refused.empty()) {
      EXPECT_EQ(error, L"") << c.name;
      EXPECT_EQ(*Urls(), (Lines{{L"url1", c.items[0]}, {L"url2", c.items[1]}})) << c.name;
      EXPECT_EQ(form.status, FromCp932(text::kStatusFileWritten.japanese)) << c.name;
      continue;
    }
    EXPECT_EQ(error, FormatText(text::kErrorEntryNotStorable, c.refused)) << c.name;
    EXPECT_EQ(profiles.data.files, file_before) << c.name;
    EXPECT_EQ(profiles.data.key_writes + profiles.data.section_writes, 0) << c.name;
    EXPECT_EQ(form.items, c.items) << c.name;
    EXPECT_EQ(form.edit_text, L"typed") << c.name;
    EXPECT_EQ(form.status, L"before") << c.name;
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese)) << c.name;
  }
}

// The entries go into a copy beside the file, which then takes its place: a
// step that fails leaves the file as it was, no copy beside it, and an error
// naming the file itself.
TEST_F(ListFileCommands, SaveReplacesTheFileWholeOrNotAtAll) {
  enum class Failing { None, Copy, Write, Replace };
  struct Case {
    const wchar_t* name;
    bool file_exists;
    Failing failing;
  };
  const Case cases[] = {
      {L"saved over a file", true, Failing::None},   {L"saved as a new file", false, Failing::None},
      {L"no copy beside", true, Failing::Copy},      {L"no copy beside a new file", false, Failing::Copy},
      {L"the copy refuses the write", true, Failing::Write},
      {L"the copy cannot take the file's place", true, Failing::Replace},
      {L"the copy cannot take a new file's place", false, Failing::Replace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profiles.data = {};
    if (c.file_exists) {
      File({{L"url1", L"1"}, {L"url2", L"2"}, {L"url3", L"3"}});
      profiles.data.files[path].emplace_back(L"Other", Lines{{L"k", L"v"}});
    }
    const auto files_before = profiles.data.files;
    if (c.failing == Failing::Copy) profiles.data.uncopyable.insert(path);
    if (c.failing == Failing::Write) profiles.data.unwritable.insert(path);
    if (c.failing == Failing::Replace) profiles.data.unreplaceable.insert(path);
    SetUp();
    form.items = {L"a", L"b"};
    std::wstring error;
    try {
      commands.SaveListFile(path);
    } catch (const ProfileFileError& e) {
      error = e.Message();
    }
    EXPECT_EQ(profiles.data.open_objects, 0);
    if (c.failing == Failing::None) {
      EXPECT_EQ(error, L"");
      EXPECT_EQ(profiles.data.files.size(), 1u) << "a copy is left beside the file";
      EXPECT_EQ(*Urls(), (Lines{{L"url1", L"a"}, {L"url2", L"b"}}));
      if (c.file_exists) {
        EXPECT_EQ(*profiles.data.FindSection(path, L"Other"), (Lines{{L"k", L"v"}}));
      }
      EXPECT_EQ(form.status, FromCp932(text::kStatusFileWritten.japanese));
      continue;
    }
    EXPECT_EQ(error, FormatText(text::kErrorCannotWriteFile, path));
    EXPECT_EQ(profiles.data.files, files_before);
    EXPECT_EQ(profiles.data.stored_text.size(), 0u);
    EXPECT_EQ(form.items, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(form.edit_text, L"typed");
    EXPECT_EQ(form.status, L"before");
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  }
}

}  // namespace
}  // namespace kestrove
