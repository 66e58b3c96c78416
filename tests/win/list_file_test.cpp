// List files through TIniFile against real profile files: the edge cases of
// opening and saving, and the proof that the whole-section way gives exactly
// what one platform call per key gives.
#include "stores/list_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>

#include "core/errors.h"
#include "core/texts.h"
#include "win/ini_file.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;
using namespace std::string_literals;
using Entries = std::vector<std::string>;

class ListFileTest : public testing::Test {
 protected:
  // A path no case of this run has used (the platform caches profile files).
  std::string FreshFile(const std::string& stem = "list") {
    const std::string path = folder_ + FreshName(stem) + ".ul";
    DeleteFileA(path.c_str());
    EXPECT_FALSE(FileExists(path)) << path;
    return path;
  }
  // A fresh file holding `bytes`, or none when there are none.
  std::string FileWith(const std::optional<std::string>& bytes, const std::string& stem = "list") {
    const std::string path = FreshFile(stem);
    if (bytes) WriteFileBytes(path, *bytes);
    return path;
  }
  std::optional<std::string> Bytes(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    return ReadFileBytes(path);
  }

  TIniFileFactory profiles_;
  const std::string folder_ = ScratchFolder("listfile");
};

std::string Numbered(const Entries& values) {
  std::string text = "[URLs]\r\n";
  for (std::size_t i = 0; i < values.size(); ++i) text += "url" + std::to_string(i + 1) + "=" + values[i] + "\r\n";
  return text;
}

TEST_F(ListFileTest, OpeningGivesTheEntriesUpToTheFirstGap) {
  Entries twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back("http://site" + std::to_string(i) + "/");
  Entries many;  // more than the first section buffer of 64 KB holds
  for (int i = 1; i <= 5000; ++i) many.push_back("http://www.example.com/page/" + std::to_string(i) + ".html");
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<Entries> entries;  // nothing: not a list file
  };
  const Case cases[] = {
      {"gap after url2", "[URLs]\r\nurl1=a\r\nurl2=b\r\nurl4=d\r\n", Entries{"a", "b"}},
      {"empty url1", "[URLs]\r\nurl1=\r\nurl2=b\r\n", Entries{}},
      {"url2 without url1", "[URLs]\r\nurl2=b\r\n", std::nullopt},
      {"no section URLs", "[Other]\r\nurl1=b\r\n", std::nullopt},
      {"capitals", "[URLS]\r\nURL2=b\r\nUrl1=a\r\n", Entries{"a", "b"}},
      {"twenty entries", Numbered(twenty), twenty},
      {"five thousand entries", Numbered(many), many},
      {"the same address twice", "[URLs]\r\nurl1=a\r\nurl2=b\r\nurl3=a\r\n", Entries{"a", "b", "a"}},
      {"blanks and quotes", "[URLs]\r\nurl1=  a b \t\r\nurl2=\"q \"\r\nurl3=' s'\r\n", Entries{"a b", "q ", " s"}},
      {"Japanese", "[URLs]\r\nurl1=\x95\x5C\x8E\xA6\r\n", Entries{"\x95\x5C\x8E\xA6"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadListFile(profiles_, FileWith(c.bytes)), c.entries) << c.name;
  }
  EXPECT_EQ(ReadListFile(profiles_, FreshFile()), std::nullopt) << "missing file";
}

TEST_F(ListFileTest, SavingAddsAndReplacesAndRemovesNothing) {
  const std::string five = FileWith("[A]\r\nk=v\r\n" + Numbered({"1", "2", "3", "4", "5"}) + "[B]\r\nx=y\r\n");
  WriteListFile(profiles_, five, {"a", "b", "c"});
  EXPECT_EQ(Bytes(five), "[A]\r\nk=v\r\n" + Numbered({"a", "b", "c", "4", "5"}) + "[B]\r\nx=y\r\n");
  EXPECT_EQ(ReadListFile(profiles_, five), (Entries{"a", "b", "c", "4", "5"}));

  Entries many;
  for (int i = 1; i <= 5000; ++i) many.push_back("http://www.example.com/" + std::to_string(i));
  const std::string large = FreshFile();
  WriteListFile(profiles_, large, many);
  EXPECT_EQ(Bytes(large), Numbered(many));

  const std::string fresh = FreshFile();
  WriteListFile(profiles_, fresh, {"http://a/", " padded ", "\"quoted\""});
  EXPECT_EQ(ReadListFile(profiles_, fresh), (Entries{"http://a/", "padded", "quoted"}));

  const std::string none = FreshFile();
  WriteListFile(profiles_, none, {});
  EXPECT_FALSE(FileExists(none));
  const std::string kept = FileWith("[URLs]\r\nurl1 = x\r\n");
  WriteListFile(profiles_, kept, {});
  EXPECT_EQ(Bytes(kept), "[URLs]\r\nurl1 = x\r\n");
}

TEST_F(ListFileTest, RefusedWritesNameTheFileBothWays) {
  const std::string missing_folder = folder_ + FreshName("no-such-folder") + "\\list.ul";
  const std::string a_folder = folder_ + FreshName("a-folder");
  ASSERT_TRUE(CreateDirectoryA(a_folder.c_str(), nullptr));
  for (const std::string& path : {missing_folder, a_folder}) {
    for (const Entries& entries : {Entries{"a", "b"}, Entries{"a", " b"}}) {
      try {
        WriteListFile(profiles_, path, entries);
        ADD_FAILURE() << "no error for " << path;
      } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), path + " に書き込めません");
      }
      EXPECT_EQ(ReadListFile(profiles_, path), std::nullopt) << path;
    }
  }
  EXPECT_FALSE(FileExists(missing_folder));
}

// ---------------------------------------------------------------- equality

struct EqualityCase {
  const char* name;
  std::optional<std::string> bytes;  // nothing: no file
  Entries save;
  // Compared with what WriteListEntries returns, so a case that took the other way fails even if
  // its bytes come out right.
  bool whole_section;  // whether saving can take the whole-section way
};

std::vector<EqualityCase> TrickyFiles() {
  const Entries list = {"http://a.example/", "\x95\x5C\x8E\xA6 page", "\"quoted\""};
  std::string junk = "[URLs]\r\nurl1=";
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') junk += static_cast<char>(b);
  }
  junk += "\r\nurl2=\x85\x40\x81\r\nurl3=x\0y\r\nurl4=z\r\n"s;
  std::string big = "[Padding]\r\n";
  while (big.size() < 10 * 1024 * 1024) big += "key" + std::to_string(big.size()) + "=" + std::string(100, 'p') + "\r\n";
  big += Numbered({"one", "two", "three", "four"});
  const std::string long_ascii(5000, 'L');
  std::string long_dbcs;  // its 2047th byte is the first of a character
  while (long_dbcs.size() < 5000) long_dbcs += "\x82\xA0";

  return {
      {"missing file", std::nullopt, list, true},
      {"empty file", "", list, true},
      {"three into five", Numbered({"1", "2", "3", "4", "5"}), list, true},
      {"same values again", Numbered(list), list, true},
      {"other sections with loose lines around",
       "; head\r\nglobal=1\r\n[A]\r\nk = v\r\n\r\n;c\r\n[URLs]\r\nurl1=x\r\nname=n\r\n[B]\r\n y = 2 \r\n", list, true},
      {"section missing, other sections", "[A]\r\nk=v\r\n", list, true},
      {"capitals", "[urls]\r\nURL1=a\r\nUrl2=b\r\nURL4=d\r\n", list, true},
      {"a key twice", "[URLs]\r\nurl1=a\r\nURL1=b\r\nurl2=c\r\n", list, true},
      {"empty key and odd names", "[URLs]\r\n=e\r\nurl=u\r\nurl01=z\r\n", list, true},
      {"quoted values stay", "[URLs]\r\nurl1=\"a\"\r\nurl5=' b '\r\nurl6=\"\r\n", list, true},
      {"Japanese lines stay", "[URLs]\r\nurl4=\x95\x5C\x8E\xA6\r\n\x95\x5C=\x8E\xA6\r\n", list, true},
      {"an empty entry saved", "", {"a", "", "c"}, true},
      {"long values", Numbered({"a", long_ascii, long_dbcs, "d"}), {"x"}, true},
      {"long value saved", "", {"a", long_ascii, long_dbcs}, true},
      {"a 10 MB file", big, list, true},
      // Files and values where the section is written key by key.
      {"entries with blanks", Numbered({"1", "2"}), {" a", "b ", "\t c"}, false},
      {"an entry with a line break", "", {"a\r\nurl9=b", "c"}, false},
      {"an entry starting with a full-width blank", "", {"\x81\x40" "a", "b"}, true},
      {"comments and blank lines in the section", "[URLs]\r\n;c\r\nurl1=a\r\n\r\nurl2=b\r\n", list, false},
      {"blanks around =", "[URLs]\r\nurl1 = a\r\n url2=b\r\n", list, false},
      {"a line without =", "[URLs]\r\nword\r\nurl1=a\r\n", list, false},
      {"section head repeated", "[URLs]\r\nurl1=a\r\n[X]\r\nx=1\r\n[urls]\r\nurl2=b\r\nurl4=d\r\n", list, false},
      {"section head with blanks", "[ URLs ]\r\nurl1=a\r\n", list, false},
      {"text after the section head", "[URLs] ;c\r\nurl1=a\r\n", list, false},
      {"LF line ends", "[A]\nk=v\n[URLs]\nurl1=a\nurl2=b\n", list, false},
      {"CR line ends", "[A]\rk=v\r[URLs]\rurl1=a\rurl2=b\r", list, false},
      {"no line end at the end", "[URLs]\r\nurl1=a\r\nurl2=b", list, false},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[URLs]\r\nurl1=\xE3\x81\x82\r\nurl2=b\r\n", list, false},
      {"binary junk", junk, list, false},
  };
}

TEST_F(ListFileTest, WholeSectionWayGivesWhatOneCallPerKeyGives) {
  for (const EqualityCase& c : TrickyFiles()) {
    SCOPED_TRACE(c.name);
    const std::string per_key = FileWith(c.bytes, "per-key");
    const std::string whole = FileWith(c.bytes, "whole");

    Entries read_per_key, read_whole;
    {
      TIniFile a(per_key), b(whole);
      EXPECT_EQ(a.ValueExists("URLs", "url1"), b.ValueExists("URLs", "url1"));
      read_per_key = ReadListEntriesKeyByKey(a);
      read_whole = ReadListEntries(b);
    }
    EXPECT_EQ(read_whole, read_per_key);

    bool took_whole_section = false;
    {
      TIniFile a(per_key), b(whole);
      WriteListEntriesKeyByKey(a, c.save);
      took_whole_section = WriteListEntries(b, c.save);
    }
    EXPECT_EQ(took_whole_section, c.whole_section);
    const auto after_per_key = Bytes(per_key), after_whole = Bytes(whole);
    ASSERT_EQ(after_whole.has_value(), after_per_key.has_value());
    if (after_whole && *after_whole != *after_per_key) {
      const auto at = std::mismatch(after_whole->begin(), after_whole->end(), after_per_key->begin(),
                                    after_per_key->end());
      const auto offset = static_cast<std::size_t>(at.first - after_whole->begin());
      ADD_FAILURE() << "files differ from byte " << offset << ": whole section \""
                    << after_whole->substr(offset, 60) << "\", per key \"" << after_per_key->substr(offset, 60)
                    << "\"";
    }
  }
}

}  // namespace
}  // namespace kestrove::win
