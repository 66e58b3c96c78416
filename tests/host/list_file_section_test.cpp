// Reading and planning the rewrite of a whole profile section with the results
// of the per-key calls.
#include <gtest/gtest.h>

#include "stores/entry_name.h"
#include "stores/list_file_section.h"

namespace kestrove {
namespace {

TEST(SectionValues, GivesWhatAPerKeyReadGivesWithRoomForAnyLength) {
  const std::wstring long_value(kProfileValueMax - 1, 'a');
  const std::vector<std::wstring> lines{
      L"url1=plain",
      L"URL2=capitals",
      L"url3=  blanks around\t",
      L"url4=\"double quoted\"",
      L"url5='single quoted'",
      L"url6=\"unbalanced",
      L"url7=\"",
      L"url8=\"mixed'",
      L"url9=\" in quotes \"",
      L"url10",
      L"url11=",
      L"url12=" + long_value,
      L"url13=" + long_value + L"b",
      L"url14=\"" + long_value + L"\"",
      L"url1=second of a name",
      L" url15 =trimmed key",
      L"url16=a=b",
      L"url17=\"\"",
  };
  const SectionValues values(lines);
  struct Case {
    std::wstring key;
    std::wstring value;
  };
  const Case cases[] = {
      {L"url1", L"plain"},
      {L"Url1", L"plain"},
      {L"url2", L"capitals"},
      {L"url3", L"blanks around"},
      {L"url4", L"double quoted"},
      {L"url5", L"single quoted"},
      {L"url6", L"\"unbalanced"},
      {L"url7", L"\""},
      {L"url8", L"\"mixed'"},
      {L"url9", L" in quotes "},
      {L"url10", L""},  // a line without "=" reads as the default
      {L"url11", L""},
      {L"url12", long_value},
      {L"url13", long_value + L"b"},  // whole, where the platform's per-key read cuts
      {L"url14", long_value},
      {L"url15", L"trimmed key"},
      {L"url16", L"a=b"},
      {L"url17", L""},
      {L"url99", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(values.Read(c.key), c.value) << c.key;
}

TEST(EntryValue, IsTakenOnlyFromTheNameOfItsPosition) {
  struct Case {
    std::wstring line;
    std::size_t position;
    std::optional<std::wstring> value;  // nothing: not taken
  };
  const Case cases[] = {
      {L"url1=a", 1, L"a"},         {L"URL3= \"b\" ", 3, L"b"}, {L"url10=c", 10, L"c"},
      {L"url12=d", 12, L"d"},       {L"url21=d", 12, std::nullopt}, {L"url01=e", 10, std::nullopt},
      {L"url01=e", 1, std::nullopt}, {L"url3=f", 30, std::nullopt}, {L"url30=f", 3, std::nullopt},
      {L"url2", 2, std::nullopt},   {L"uri2=g", 2, std::nullopt},
      {L"url4=" + std::wstring(kProfileValueMax, L'h'), 4, std::wstring(kProfileValueMax, L'h')},
  };
  for (const Case& c : cases) {
    const std::optional<std::wstring_view> value = EntryValue(c.line, c.position);
    EXPECT_EQ(value.has_value(), c.value.has_value()) << c.line << " at " << c.position;
    EXPECT_EQ(value.value_or(L"(none)"), c.value.value_or(L"(none)")) << c.line << " at " << c.position;
  }
}

struct PlanCase {
  const wchar_t* name;
  // The file's raw text. Nothing is a file that was not read; with lines listed all the same, the
  // plan is refused.
  std::optional<std::wstring> stored;
  std::vector<std::wstring> platform_lines;
  std::vector<KeyWrite> writes;
  std::optional<std::vector<std::wstring>> lines;  // nothing: key by key
  // False where the planned lines equal the present ones, so that no write is needed. Not compared
  // for a refused plan.
  bool changes = true;
};

// The plan covers the whole section or is refused as a whole. It needs the raw text and the listed
// lines to agree, because writing a section back from its listing would lose a comment, a blank
// line or spacing that the listing leaves out.
TEST(PlanSectionRewrite, ReplacesInPlaceAppendsInOrderOrRefuses) {
  const std::vector<KeyWrite> ab = {{L"url1", L"a"}, {L"url2", L"b"}};
  // In the capitals case url2 finds URL2 and changes only what follows "=", while url1 finds no
  // line and goes last: name=x, URL2=b, url1=a. A key written twice keeps its first spelling and
  // its last value. Texts with a zero character are given with their lengths, 3 and 10, as a plain
  // literal would end at the zero.
  const PlanCase cases[] = {
      {L"missing file", std::nullopt, {}, ab, std::vector<std::wstring>{L"url1=a", L"url2=b"}},
      {L"empty file", L"", {}, ab, std::vector<std::wstring>{L"url1=a", L"url2=b"}},
      {L"other sections only", L"[A]\r\nx=1\r\n", {}, ab, std::vector<std::wstring>{L"url1=a", L"url2=b"}},
      {L"three into five",
       L"[URLs]\r\nurl1=1\r\nurl2=2\r\nurl3=3\r\nurl4=4\r\nurl5=5\r\n",
       {L"url1=1", L"url2=2", L"url3=3", L"url4=4", L"url5=5"},
       {{L"url1", L"x"}, {L"url2", L"y"}, {L"url3", L"z"}},
       std::vector<std::wstring>{L"url1=x", L"url2=y", L"url3=z", L"url4=4", L"url5=5"}},
      {L"capitals keep their spelling, other keys stay, new keys go last",
       L"; note\r\n[a]\r\nk = v\r\n\r\n[URLs]\r\nname=x\r\nURL2=old\r\n[b]\r\n",
       {L"name=x", L"URL2=old"},
       ab,
       std::vector<std::wstring>{L"name=x", L"URL2=b", L"url1=a"}},
      {L"only the first of a repeated key is replaced",
       L"[URLs]\r\nurl1=first\r\nURL1=second\r\n",
       {L"url1=first", L"URL1=second"},
       {{L"url1", L"new"}},
       std::vector<std::wstring>{L"url1=new", L"URL1=second"}},
      {L"a key written twice", L"", {}, {{L"url1", L"a"}, {L"URL1", L"b"}}, std::vector<std::wstring>{L"url1=b"}},
      {L"same values change nothing",
       L"[URLs]\r\nurl1=a\r\nurl2=b\r\n",
       {L"url1=a", L"url2=b"},
       ab,
       std::vector<std::wstring>{L"url1=a", L"url2=b"},
       false},
      {L"quotes and inner blanks are written as they are",
       L"",
       {},
       {{L"url1", L"\"q\""}, {L"url2", L"a b"}, {L"url3", L""}},
       std::vector<std::wstring>{L"url1=\"q\"", L"url2=a b", L"url3="}},
      {L"section head in other letter case", L"[urls]\r\nurl1=x\r\n", {L"url1=x"}, ab,
       std::vector<std::wstring>{L"url1=a", L"url2=b"}},
      // Values the per-key write changes on its way.
      {L"leading blank", L"", {}, {{L"url1", L" a"}}, std::nullopt},
      {L"trailing tab", L"", {}, {{L"url1", L"a\t"}}, std::nullopt},
      {L"line break", L"", {}, {{L"url1", L"a\r\nb"}}, std::nullopt},
      {L"zero character", L"", {}, {{L"url1", std::wstring_view(L"a\0b", 3)}}, std::nullopt},
      // Stored files a rewrite could change.
      {L"comment in the section", L"[URLs]\r\n;c\r\nurl1=x\r\n", {L"url1=x"}, ab, std::nullopt},
      {L"blank line in the section", L"[URLs]\r\nurl1=x\r\n\r\n", {L"url1=x"}, ab, std::nullopt},
      {L"blanks around =", L"[URLs]\r\nurl1 = x\r\n", {L"url1=x"}, ab, std::nullopt},
      {L"blank before a key, listed as is", L"[URLs]\r\n url1=x\r\n", {L" url1=x"}, ab, std::nullopt},
      {L"line without =", L"[URLs]\r\nword\r\n", {L"word"}, ab, std::nullopt},
      {L"repeated section head", L"[URLs]\r\nurl1=x\r\n[urls]\r\nurl2=y\r\n", {L"url1=x"}, ab, std::nullopt},
      // Either head's lines match the listed ones: only the repeat tells.
      {L"the same section twice", L"[URLs]\r\nurl1=x\r\n[URLs]\r\nurl1=x\r\n", {L"url1=x"}, ab, std::nullopt},
      {L"repeated head with nothing listed", L"[URLs]\r\n[ URLs ]\r\n", {}, ab, std::nullopt},
      {L"head not written plainly", L"[URLs] ;c\r\nurl1=x\r\n", {L"url1=x"}, ab, std::nullopt},
      {L"LF line ends", L"[URLs]\nurl1=x\n", {L"url1=x"}, ab, std::nullopt},
      {L"CR line ends", L"[URLs]\rurl1=x\r", {L"url1=x"}, ab, std::nullopt},
      {L"no line end at the end", L"[A]\r\nx=1", {}, ab, std::nullopt},
      {L"byte-order mark", L"\uFEFF[A]\r\n", {}, ab, std::nullopt},
      {L"zero character in the file", std::wstring(L"[A]\r\nx=\0\r\n", 10), {}, ab, std::nullopt},
      {L"text read otherwise", L"[URLs]\r\nurl3=\uFF65\r\n", {L"url3=\u30FB"}, ab, std::nullopt},
      {L"lines listed but no file read", std::nullopt, {L"url1=x"}, ab, std::nullopt},
      {L"lines listed but no section head", L"[A]\r\n", {L"url1=x"}, ab, std::nullopt},
  };
  for (const PlanCase& c : cases) {
    const auto plan = PlanSectionRewrite(c.stored, L"URLs", c.platform_lines, c.writes);
    // Fatal, because the expected lines are read next and exist only if both sides agree.
    ASSERT_EQ(plan.has_value(), c.lines.has_value()) << c.name;
    if (!plan) continue;
    EXPECT_EQ(plan->lines, *c.lines) << c.name;
    EXPECT_EQ(plan->changes, c.changes) << c.name;
  }
}

TEST(PlanSectionRewrite, ClearsTheLinesItIsToldToAndWritesAfterTheRest) {
  const std::vector<KeyWrite> ab = {{L"url1", L"a"}, {L"url2", L"b"}};
  const std::vector<std::wstring> mixed = {L"url1=1", L"name=n", L"url7=7", L"URL01=z", L"url=u", L"url1=again"};
  std::wstring mixed_file = L"[URLs]\r\n";
  for (const std::wstring& line : mixed) mixed_file += line + L"\r\n";
  const PlanCase cases[] = {
      {L"numbered lines go, others stay", mixed_file, mixed, ab,
       std::vector<std::wstring>{L"name=n", L"url=u", L"url1=a", L"url2=b"}},
      {L"nothing to write", mixed_file, mixed, {}, std::vector<std::wstring>{L"name=n", L"url=u"}},
      {L"the same list again changes nothing", L"[URLs]\r\nk=v\r\nurl1=a\r\nurl2=b\r\n",
       {L"k=v", L"url1=a", L"url2=b"}, ab, std::vector<std::wstring>{L"k=v", L"url1=a", L"url2=b"}, false},
      {L"a file the rewrite could change is still refused", L"[URLs]\r\n;c\r\nurl1=x\r\n", {L"url1=x"}, ab,
       std::nullopt},
  };
  for (const PlanCase& c : cases) {
    const auto plan = PlanSectionRewrite(c.stored, L"URLs", c.platform_lines, c.writes, IsNumberedName);
    ASSERT_EQ(plan.has_value(), c.lines.has_value()) << c.name;
    if (!plan) continue;
    EXPECT_EQ(plan->lines, *c.lines) << c.name;
    EXPECT_EQ(plan->changes, c.changes) << c.name;
  }
  const std::pair<const wchar_t*, bool> names[] = {{L"url1", true},  {L"URL12", true}, {L"url01", true},
                                                   {L"url0", true},  {L"url", false},  {L"url1a", false},
                                                   {L"xurl1", false}, {L"ur1", false}, {L"", false}};
  for (const auto& [name, numbered] : names) EXPECT_EQ(IsNumberedName(name), numbered) << name;
}

}  // namespace
}  // namespace kestrove
