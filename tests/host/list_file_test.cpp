// Opening and saving list files: the command steps against the fake window
// and profile files.
#include <gtest/gtest.h>

#include "app/main_commands.h"
#include "core/errors.h"
#include "core/texts.h"
#include "fakes.h"
#include "stores/list_file.h"

namespace kestrove {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

class ListFileCommands : public testing::Test {
 protected:
  const std::string path = "C:\\lists\\my.ul";
  fake::Form form;
  fake::RegistryFactory registry;
  fake::ProfileFactory profiles;
  CommandEnvironment env{registry, profiles, [] { return std::string("C:\\k\\kestro.exe"); },
                         [] { return std::vector<std::string>{}; }, [] { return std::string("."); }};
  MainCommands commands{form, env};

  void SetUp() override {
    form.items = {"old1", "old2"};
    form.edit_text = "typed";
    form.status = "before";
    form.caption = text::kCaptionChanged;
  }
  void File(const Lines& urls, const std::string& section = "URLs") {
    profiles.data.files[path].emplace_back(section, urls);
  }
  fake::ProfileData::Section* Urls() { return profiles.data.FindSection(path, "URLs"); }
  void ExpectUntouched() {
    EXPECT_EQ(form.items, (std::vector<std::string>{"old1", "old2"}));
    EXPECT_EQ(form.edit_text, "typed");
    EXPECT_EQ(form.status, "before");
    EXPECT_EQ(form.caption, text::kCaptionChanged);
  }
};

TEST_F(ListFileCommands, OpenWithoutKeyUrl1ChangesNothing) {
  const std::pair<const char*, std::function<void()>> setups[] = {
      {"missing file", [] {}},
      {"no section URLs", [&] { File({{"url1", "a"}}, "Other"); }},
      {"url2 without url1", [&] { File({{"url2", "a"}}); }},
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
    const char* name;
    Lines urls;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"gap after url2", {{"url1", "a"}, {"url2", "b"}, {"url4", "d"}}, {"a", "b"}},
      {"empty url3", {{"url1", "a"}, {"url2", "b"}, {"url3", ""}, {"url4", "d"}}, {"a", "b"}},
      {"empty url1", {{"url1", ""}, {"url2", "b"}}, {}},
      {"capitals, any order", {{"URL2", "b"}, {"Url1", "a"}}, {"a", "b"}},
      {"blanks and quotes", {{"url1", "  a b  "}, {"url2", "\"q\""}, {"url3", "'s'"}}, {"a b", "q", "s"}},
  };
  for (const Case& c : cases) {
    profiles.data.files.clear();
    File(c.urls);
    form.edit_text = "typed";
    form.caption = text::kCaptionChanged;
    commands.OpenListFile(path);
    EXPECT_EQ(form.items, c.items) << c.name;
    EXPECT_EQ(form.edit_text, "") << c.name;
    EXPECT_EQ(form.status, text::kStatusFileRead) << c.name;
    EXPECT_EQ(form.caption, text::kCaption) << c.name;
  }
}

TEST_F(ListFileCommands, OpenLoadsTwentyEntriesInOneSectionReadAndDropsRepeats) {
  Lines urls;
  for (int i = 1; i <= 20; ++i) urls.emplace_back("url" + std::to_string(i), "u" + std::to_string(i % 19));
  File(urls);
  commands.OpenListFile(path);
  ASSERT_EQ(form.items.size(), 19u);  // u1 comes twice (url1, url20)
  EXPECT_EQ(form.items.front(), "u1");
  EXPECT_EQ(form.items.back(), "u0");
  // The repeat sentence of the clean-up is replaced at once.
  EXPECT_EQ(form.status, text::kStatusFileRead);
  EXPECT_EQ(profiles.data.section_reads, 1);
  EXPECT_EQ(profiles.data.key_reads, 0);
}

TEST_F(ListFileCommands, OpenReadsALongValueThroughThePlatformsOwnRead) {
  File({{"url1", "a"}, {"url2", std::string(3000, 'x')}, {"url3", "c"}});
  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::string>{"a", std::string(2047, 'x'), "c"}));
  EXPECT_EQ(profiles.data.key_reads, 1);
}

TEST_F(ListFileCommands, OpenStopsWhenTheBoxRefusesAnEntry) {
  File({{"url1", "a"}, {"url2", "b"}, {"url3", "c"}});
  form.refuse_from = 2;
  try {
    commands.OpenListFile(path);
    ADD_FAILURE() << "no error";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message(), text::kErrorCannotInsertLine);
  }
  EXPECT_EQ(form.items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(form.edit_text, "typed");
  EXPECT_EQ(form.status, "before");
  EXPECT_EQ(form.caption, text::kCaptionChanged);
  EXPECT_EQ(profiles.data.open_objects, 0);
}

TEST_F(ListFileCommands, SaveThreeIntoFiveKeepsTheOldFourthAndFifth) {
  File({{"url1", "1"}, {"url2", "2"}, {"url3", "3"}, {"url4", "4"}, {"url5", "5"}});
  profiles.data.files[path].emplace_back("Other", Lines{{"k", "v"}});
  form.items = {"a", "b", "c"};
  commands.SaveListFile(path);
  EXPECT_EQ(*Urls(), (Lines{{"url1", "a"}, {"url2", "b"}, {"url3", "c"}, {"url4", "4"}, {"url5", "5"}}));
  EXPECT_EQ(*profiles.data.FindSection(path, "Other"), (Lines{{"k", "v"}}));
  EXPECT_EQ(profiles.data.section_writes, 1);
  EXPECT_EQ(profiles.data.key_writes, 0);
  EXPECT_EQ(form.edit_text, "");
  EXPECT_EQ(form.status, text::kStatusFileWritten);
  EXPECT_EQ(form.caption, text::kCaption);
  EXPECT_EQ(profiles.data.open_objects, 0);

  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::string>{"a", "b", "c", "4", "5"}));
}

TEST_F(ListFileCommands, SaveOfAnEmptyListCreatesNoFileAndStillReports) {
  form.items.clear();
  commands.SaveListFile(path);
  EXPECT_EQ(profiles.data.files.count(path), 0u);
  EXPECT_EQ(profiles.data.section_reads + profiles.data.section_writes + profiles.data.key_writes, 0);
  EXPECT_EQ(form.edit_text, "");
  EXPECT_EQ(form.status, text::kStatusFileWritten);
  EXPECT_EQ(form.caption, text::kCaption);
}

TEST_F(ListFileCommands, SaveGoesKeyByKeyWhereARewriteCouldDiffer) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::optional<std::string> stored;  // what the file holds beyond its lines
  };
  const Case cases[] = {
      {"blanks around an entry", {"a", " b "}, std::nullopt},
      {"a comment the platform does not list", {"a", "b"}, "[URLs]\r\n; mine\r\nurl1=x\r\n"},
  };
  for (const Case& c : cases) {
    profiles.data.files.clear();
    profiles.data.key_writes = profiles.data.section_writes = 0;
    File({{"url1", "x"}});
    if (c.stored) profiles.data.stored_text[path] = *c.stored;
    form.items = c.items;
    commands.SaveListFile(path);
    EXPECT_EQ(profiles.data.key_writes, 2) << c.name;
    EXPECT_EQ(profiles.data.section_writes, 0) << c.name;
    EXPECT_EQ(*Urls(), (Lines{{"url1", c.items[0]}, {"url2", c.items[1]}})) << c.name;
    EXPECT_EQ(form.status, text::kStatusFileWritten) << c.name;
  }
}

TEST_F(ListFileCommands, RefusedWriteNamesTheFileAndLeavesTheWindowAsItWas) {
  for (const bool plain : {true, false}) {
    profiles.data.unwritable.insert(path);
    form.items = {"old1", plain ? "old2" : " old2"};
    try {
      commands.SaveListFile(path);
      ADD_FAILURE() << "no error";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(e.Message(), "C:\\lists\\my.ul に書き込めません");
    }
    EXPECT_EQ(form.edit_text, "typed");
    EXPECT_EQ(form.status, "before");
    EXPECT_EQ(form.caption, text::kCaptionChanged);
    EXPECT_EQ(profiles.data.open_objects, 0);
  }
}

TEST_F(ListFileCommands, SavedEntriesComeBackWithoutBlanksOrEnclosingQuotes) {
  form.items = {"  padded  ", "\"quoted\"", "'single'", "plain"};
  commands.SaveListFile(path);
  commands.OpenListFile(path);
  EXPECT_EQ(form.items, (std::vector<std::string>{"padded", "quoted", "single", "plain"}));
}

}  // namespace
}  // namespace kestrove
