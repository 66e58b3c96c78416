// Reading and planning the rewrite of a whole profile section with the results
// of the per-key calls.
#include <gtest/gtest.h>

#include "stores/list_file_section.h"

namespace kestrove {
namespace {

TEST(SectionValues, GivesWhatAPerKeyReadGives) {
  const std::string long_value(2046, 'a');
  const SectionValues values({
      "url1=plain",
      "URL2=capitals",
      "url3=  blanks around\t",
      "url4=\"double quoted\"",
      "url5='single quoted'",
      "url6=\"unbalanced",
      "url7=\"",
      "url8=\"mixed'",
      "url9=\" in quotes \"",
      "url10",
      "url11=",
      "url12=" + long_value,
      "url13=" + long_value + "b",
      "url14=\"" + long_value + "\"",
      "url1=second of a name",
      " url15 =trimmed key",
      "url16=a=b",
      "url17=\"\"",
  });
  struct Case {
    std::string key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"url1", "plain"},
      {"Url1", "plain"},
      {"url2", "capitals"},
      {"url3", "blanks around"},
      {"url4", "double quoted"},
      {"url5", "single quoted"},
      {"url6", "\"unbalanced"},
      {"url7", "\""},
      {"url8", "\"mixed'"},
      {"url9", " in quotes "},
      {"url10", ""},  // a line without "=" reads as the default
      {"url11", ""},
      {"url12", long_value},
      {"url13", std::nullopt},  // 2047 bytes: the platform's cut decides
      {"url14", std::nullopt},
      {"url15", "trimmed key"},
      {"url16", "a=b"},
      {"url17", ""},
      {"url99", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(values.Read(c.key), c.value) << c.key;
}

struct PlanCase {
  const char* name;
  std::optional<std::string> stored;
  std::vector<std::string> platform_lines;
  std::vector<KeyWrite> writes;
  std::optional<std::vector<std::string>> lines;  // nothing: key by key
  bool changes = true;
};

TEST(PlanSectionRewrite, ReplacesInPlaceAppendsInOrderOrRefuses) {
  const std::vector<KeyWrite> ab = {{"url1", "a"}, {"url2", "b"}};
  const PlanCase cases[] = {
      {"missing file", std::nullopt, {}, ab, std::vector<std::string>{"url1=a", "url2=b"}},
      {"empty file", "", {}, ab, std::vector<std::string>{"url1=a", "url2=b"}},
      {"other sections only", "[A]\r\nx=1\r\n", {}, ab, std::vector<std::string>{"url1=a", "url2=b"}},
      {"three into five",
       "[URLs]\r\nurl1=1\r\nurl2=2\r\nurl3=3\r\nurl4=4\r\nurl5=5\r\n",
       {"url1=1", "url2=2", "url3=3", "url4=4", "url5=5"},
       {{"url1", "x"}, {"url2", "y"}, {"url3", "z"}},
       std::vector<std::string>{"url1=x", "url2=y", "url3=z", "url4=4", "url5=5"}},
      {"capitals keep their spelling, other keys stay, new keys go last",
       "; note\r\n[a]\r\nk = v\r\n\r\n[URLs]\r\nname=x\r\nURL2=old\r\n[b]\r\n",
       {"name=x", "URL2=old"},
       ab,
       std::vector<std::string>{"name=x", "URL2=b", "url1=a"}},
      {"only the first of a repeated key is replaced",
       "[URLs]\r\nurl1=first\r\nURL1=second\r\n",
       {"url1=first", "URL1=second"},
       {{"url1", "new"}},
       std::vector<std::string>{"url1=new", "URL1=second"}},
      {"a key written twice", "", {}, {{"url1", "a"}, {"URL1", "b"}}, std::vector<std::string>{"url1=b"}},
      {"same values change nothing",
       "[URLs]\r\nurl1=a\r\nurl2=b\r\n",
       {"url1=a", "url2=b"},
       ab,
       std::vector<std::string>{"url1=a", "url2=b"},
       false},
      {"quotes and inner blanks are written as they are",
       "",
       {},
       {{"url1", "\"q\""}, {"url2", "a b"}, {"url3", ""}},
       std::vector<std::string>{"url1=\"q\"", "url2=a b", "url3="}},
      {"section head in other letter case", "[urls]\r\nurl1=x\r\n", {"url1=x"}, ab,
       std::vector<std::string>{"url1=a", "url2=b"}},
      // Values the per-key write changes on its way.
      {"leading blank", "", {}, {{"url1", " a"}}, std::nullopt},
      {"trailing tab", "", {}, {{"url1", "a\t"}}, std::nullopt},
      {"line break", "", {}, {{"url1", "a\r\nb"}}, std::nullopt},
      {"zero byte", "", {}, {{"url1", std::string("a\0b", 3)}}, std::nullopt},
      // Stored files a rewrite could change.
      {"comment in the section", "[URLs]\r\n;c\r\nurl1=x\r\n", {"url1=x"}, ab, std::nullopt},
      {"blank line in the section", "[URLs]\r\nurl1=x\r\n\r\n", {"url1=x"}, ab, std::nullopt},
      {"blanks around =", "[URLs]\r\nurl1 = x\r\n", {"url1=x"}, ab, std::nullopt},
      {"blank before a key, listed as is", "[URLs]\r\n url1=x\r\n", {" url1=x"}, ab, std::nullopt},
      {"line without =", "[URLs]\r\nword\r\n", {"word"}, ab, std::nullopt},
      {"repeated section head", "[URLs]\r\nurl1=x\r\n[urls]\r\nurl2=y\r\n", {"url1=x"}, ab, std::nullopt},
      {"repeated head with nothing listed", "[URLs]\r\n[ URLs ]\r\n", {}, ab, std::nullopt},
      {"head not written plainly", "[URLs] ;c\r\nurl1=x\r\n", {"url1=x"}, ab, std::nullopt},
      {"LF line ends", "[URLs]\nurl1=x\n", {"url1=x"}, ab, std::nullopt},
      {"CR line ends", "[URLs]\rurl1=x\r", {"url1=x"}, ab, std::nullopt},
      {"no line end at the end", "[A]\r\nx=1", {}, ab, std::nullopt},
      {"byte-order mark", "\xEF\xBB\xBF[A]\r\n", {}, ab, std::nullopt},
      {"zero byte in the file", std::string("[A]\r\nx=\0\r\n", 10), {}, ab, std::nullopt},
      {"text read otherwise", "[URLs]\r\nurl3=\x85\x40\r\n", {"url3=\x81\x45"}, ab, std::nullopt},
      {"lines listed but no file read", std::nullopt, {"url1=x"}, ab, std::nullopt},
      {"lines listed but no section head", "[A]\r\n", {"url1=x"}, ab, std::nullopt},
  };
  for (const PlanCase& c : cases) {
    const auto plan = PlanSectionRewrite(c.stored, "URLs", c.platform_lines, c.writes);
    ASSERT_EQ(plan.has_value(), c.lines.has_value()) << c.name;
    if (!plan) continue;
    EXPECT_EQ(plan->lines, *c.lines) << c.name;
    EXPECT_EQ(plan->changes, c.changes) << c.name;
  }
}

}  // namespace
}  // namespace kestrove
