// List files through SystemProfileFile against real profile files: the edge cases of
// opening and saving, and the proof that the whole-section way gives exactly
// what one platform call per key gives.
#include "stores/list_file.h"
#include "stores/entry_name.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include "core/errors.h"
#include "core/texts.h"
#include "support/files.h"
#include "support/text.h"
#include "adapters/profile_file.h"
#include "list_file_oracle.h"

namespace kestrove::win {
namespace {

using namespace driver;
using namespace std::string_literals;
using Entries = std::vector<std::wstring>;

const std::wstring kKorean = L"http://\uD55C\uAD6D.example/";
const std::wstring kAccented = L"file:///C:/Users/Jos\u00E9/notes.txt";
const std::wstring kEmoji = L"http://example.com/\U0001F600";

class ListFileTest : public testing::Test {
 protected:
  // A path no case of this run has used (the platform caches profile files).
  std::wstring FreshFile(const std::wstring& stem = L"list") {
    const std::wstring path = folder_ + Utf16(FreshName(Utf8(stem))) + L".ul";
    DeleteFileW(path.c_str());
    EXPECT_FALSE(Exists(path)) << Utf8(path);
    return path;
  }
  // A fresh file holding `bytes`, or none when there are none.
  std::wstring FileWith(const std::optional<std::string>& bytes, const std::wstring& stem = L"list") {
    const std::wstring path = FreshFile(stem);
    if (bytes) WriteFileBytes(Utf8(path), *bytes);
    return path;
  }
  static std::optional<std::string> Bytes(const std::wstring& path) { return ReadFileBytes(Utf8(path)); }
  static bool Exists(const std::wstring& path) { return driver::FileExists(Utf8(path)); }

  SystemProfileFactory profiles_;
  const ScratchDir scratch_;
  const std::wstring folder_ = Utf16(scratch_.Path()) + L"\\";
};

// The file bytes of a list, in the ANSI code page.
std::string Numbered(const Entries& values) {
  std::string text = "[URLs]\r\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    text += "url" + std::to_string(i + 1) + "=" + AnsiBytes(values[i]) + "\r\n";
  }
  return text;
}

// The names of the files in the folder (which ends in "\\"), sorted.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ListFileTest, OpeningGivesTheEntriesUpToTheFirstGap) {
  Entries twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(L"http://site" + std::to_wstring(i) + L"/");
  Entries many;  // more than the first section buffer of 64 KB holds
  for (int i = 1; i <= 5000; ++i) many.push_back(L"http://www.example.com/page/" + std::to_wstring(i) + L".html");
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<Entries> entries;  // nothing: not a list file
  };
  const Case cases[] = {
      {"gap after url2", "[URLs]\r\nurl1=a\r\nurl2=b\r\nurl4=d\r\n", Entries{L"a", L"b"}},
      {"empty url1", "[URLs]\r\nurl1=\r\nurl2=b\r\n", Entries{}},
      {"url2 without url1", "[URLs]\r\nurl2=b\r\n", std::nullopt},
      {"no section URLs", "[Other]\r\nurl1=b\r\n", std::nullopt},
      {"capitals", "[URLS]\r\nURL2=b\r\nUrl1=a\r\n", Entries{L"a", L"b"}},
      {"twenty entries", Numbered(twenty), twenty},
      {"five thousand entries", Numbered(many), many},
      {"the same address twice", "[URLs]\r\nurl1=a\r\nurl2=b\r\nurl3=a\r\n", Entries{L"a", L"b", L"a"}},
      {"blanks and quotes", "[URLs]\r\nurl1=  a b \t\r\nurl2=\"q \"\r\nurl3=' s'\r\n", Entries{L"a b", L"q ", L" s"}},
      {"Japanese", "[URLs]\r\nurl1=\x95\x5C\x8E\xA6\r\n", Entries{L"表示"}},
      {"UTF-16", Utf16File(L"[URLs]\r\nurl1=" + kKorean + L"\r\nurl2=" + kEmoji + L"\r\n"), Entries{kKorean, kEmoji}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadListFile(profiles_, FileWith(c.bytes)), c.entries) << c.name;
  }
  EXPECT_EQ(ReadListFile(profiles_, FreshFile()), std::nullopt) << "missing file";
}

TEST_F(ListFileTest, SavingWritesExactlyTheListAndKeepsEverythingElse) {
  const std::wstring five =
      FileWith("[A]\r\nk=v\r\n" + Numbered({L"1", L"2", L"3", L"4", L"5"}) + "[B]\r\nx=y\r\n");
  WriteListFile(profiles_, five, {L"a", L"b", L"c"});
  EXPECT_EQ(Bytes(five), "[A]\r\nk=v\r\n" + Numbered({L"a", L"b", L"c"}) + "[B]\r\nx=y\r\n");
  EXPECT_EQ(ReadListFile(profiles_, five), (Entries{L"a", L"b", L"c"}));

  Entries many;
  for (int i = 1; i <= 5000; ++i) many.push_back(L"http://www.example.com/" + std::to_wstring(i));
  const std::wstring large = FreshFile();
  WriteListFile(profiles_, large, many);
  EXPECT_EQ(Bytes(large), Numbered(many));

  const std::wstring fresh = FreshFile();
  WriteListFile(profiles_, fresh, {L"http://a/", L" padded ", L"\"quoted\""});
  EXPECT_EQ(ReadListFile(profiles_, fresh), (Entries{L"http://a/", L"padded", L"quoted"}));

  // An empty list creates no file, leaves a file without entries as it was,
  // and clears the entries of one that has them, either way of writing.
  const std::wstring none = FreshFile();
  WriteListFile(profiles_, none, {});
  EXPECT_FALSE(Exists(none));
  const std::wstring no_entries = FileWith("[URLs]\r\nname = x\r\n");
  WriteListFile(profiles_, no_entries, {});
  EXPECT_EQ(Bytes(no_entries), "[URLs]\r\nname = x\r\n");
  for (const char* listed : {"[URLs]\r\nurl1=x\r\nk=v\r\nurl2=y\r\n", "[URLs]\r\nurl1 = x\r\nk=v\r\nurl2=y\r\n"}) {
    const std::wstring cleared = FileWith("[A]\r\nurl1=a\r\n" + std::string(listed));
    WriteListFile(profiles_, cleared, {});
    EXPECT_EQ(Bytes(cleared), "[A]\r\nurl1=a\r\n[URLs]\r\nk=v\r\n") << listed;
    EXPECT_EQ(ReadListFile(profiles_, cleared), std::nullopt) << listed;
  }
}

TEST_F(ListFileTest, RefusedWritesNameTheFileBothWays) {
  const std::wstring missing_folder = folder_ + Utf16(FreshName("no-such-folder")) + L"\\list.ul";
  const std::wstring a_folder = folder_ + Utf16(FreshName("a-folder"));
  ASSERT_TRUE(CreateDirectoryW(a_folder.c_str(), nullptr));
  for (const std::wstring& path : {missing_folder, a_folder}) {
    for (const Entries& entries : {Entries{L"a", L"b"}, Entries{L"a", L" b"}}) {
      try {
        WriteListFile(profiles_, path, entries);
        ADD_FAILURE() << "no error for " << Utf8(path);
      } catch (const ProfileFileError& e) {
        EXPECT_EQ(e.Message(), FormatText(text::kErrorCannotWriteFile, path));
      }
      EXPECT_EQ(ReadListFile(profiles_, path), std::nullopt) << Utf8(path);
    }
  }
  EXPECT_FALSE(Exists(missing_folder));
  // The copy of the file named by a_folder would be made beside it.
  const auto left = FilesIn(folder_);
  EXPECT_EQ(
      std::count_if(left.begin(), left.end(), [](const std::wstring& name) { return name.ends_with(kCopySuffix); }),
      0);
}

// A save goes into a copy beside the file, which is then renamed over it: the
// file keeps its attributes, and no copy is left, whether the save succeeds
// or a step of it is refused.
TEST_F(ListFileTest, SavingReplacesTheFileWholeOrNotAtAll) {
  const std::wstring folder = folder_ + Utf16(FreshName("replace")) + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::string before = "[A]\r\nk=v\r\n" + Numbered({L"1", L"2", L"3"});
  const std::wstring path = folder + L"list.ul";
  WriteFileBytes(Utf8(path), before);
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));

  WriteListFile(profiles_, path, {L"a", L"b"});
  EXPECT_EQ(Bytes(path), "[A]\r\nk=v\r\n" + Numbered({L"a", L"b"}));
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"list.ul"});

  // Another program holds the file open without letting it be replaced. The
  // copy has taken the file's attributes by then: a read-only one is removed
  // all the same.
  const std::string saved = *Bytes(path);
  for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_READONLY}}) {
    SCOPED_TRACE(attributes == FILE_ATTRIBUTE_READONLY ? "read-only" : "hidden");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::wstring error;
    try {
      WriteListFile(profiles_, path, {L"x", L"y"});
    } catch (const ProfileFileError& e) {
      error = e.Message();
    }
    CloseHandle(held);
    EXPECT_EQ(error, FormatText(text::kErrorCannotWriteFile, path));
    EXPECT_EQ(Bytes(path), saved);
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"list.ul"});
  }
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));

  // A reader that lets go a moment later (a virus scanner, an indexer) only
  // delays the save. The save reaches its rename well within that moment.
  const HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  std::thread letting_go([reader] {
    Sleep(250);
    CloseHandle(reader);
  });
  EXPECT_NO_THROW(WriteListFile(profiles_, path, {L"x", L"y"}));
  letting_go.join();
  EXPECT_EQ(Bytes(path), "[A]\r\nk=v\r\n" + Numbered({L"x", L"y"}));
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"list.ul"});

  const std::wstring fresh = folder + L"new.ul";
  WriteListFile(profiles_, fresh, {L"n"});
  EXPECT_EQ(Bytes(fresh), Numbered({L"n"}));
  EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"list.ul", L"new.ul"}));
}

// A save cut short leaves its copy beside the file: the next save to the file
// takes that copy over, so copies do not pile up; files the save did not make
// stay, also those named like the copies of other programs or of the
// temporary-file functions.
TEST_F(ListFileTest, ASaveTakesOverTheCopyASaveCutShortLeft) {
  const std::wstring folder = folder_ + Utf16(FreshName("leftover")) + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring path = folder + L"list.ul";
  WriteFileBytes(Utf8(path), Numbered({L"old1", L"old2", L"old3"}));
  const std::wstring left = path + kCopySuffix;
  WriteFileBytes(Utf8(left), "[URLs]\r\nurl1=half");
  // The copy takes the file's attributes just before its rename.
  ASSERT_TRUE(SetFileAttributesW(left.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  const std::vector<std::wstring> others = {L"kst1A2B.tmp", L"list.ul.tmp", L"other.ul" + std::wstring(kCopySuffix)};
  for (const std::wstring& other : others) WriteFileBytes(Utf8(folder + other), "not the save's");

  WriteListFile(profiles_, path, {L"a", L"b"});
  EXPECT_EQ(Bytes(path), Numbered({L"a", L"b"}));
  std::vector<std::wstring> expected = others;
  expected.push_back(L"list.ul");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(folder), expected);
  for (const std::wstring& other : others) EXPECT_EQ(Bytes(folder + other), "not the save's") << Utf8(other);
}

// The profile functions take a name shorter than MAX_PATH only: a longer one
// is answered with success while nothing is written. A file is saved while
// the copy beside it can be named so (its own path up to 255 characters, as
// saves always went); a longer one is refused as any refused write is, the
// old file left as it was and nothing beside it.
TEST_F(ListFileTest, ALongPathIsSavedOrRefusedButNeverReportedSavedUnwritten) {
  constexpr std::size_t kLongestSaved = 255;
  const std::string before = Numbered({L"old1", L"old2", L"old3"});
  for (const std::size_t length : {200u, 250u, 255u, 256u, 259u, 260u, 300u}) {
    SCOPED_TRACE("path of " + std::to_string(length) + " characters");
    // A folder of its own, named so that its path and "\\list.ul" make `length`.
    const std::wstring stem = folder_ + Utf16(FreshName("deep")) + L"-";
    ASSERT_LT(stem.size() + 8, length);
    const std::wstring folder = stem + std::wstring(length - stem.size() - 8, L'f');
    const std::wstring path = folder + L"\\list.ul";
    ASSERT_EQ(path.size(), length);
    // Made and looked at through "\\?\": the test's own calls reach any length.
    const std::wstring long_folder = L"\\\\?\\" + folder;
    ASSERT_TRUE(CreateDirectoryW(long_folder.c_str(), nullptr));
    const std::string long_path = Utf8(long_folder + L"\\list.ul");
    WriteFileBytes(long_path, before);

    std::wstring error;
    try {
      WriteListFile(profiles_, path, {L"a", L"b"});
    } catch (const ProfileFileError& e) {
      error = e.Message();
    }
    if (length <= kLongestSaved) {
      EXPECT_EQ(error, L"");
      EXPECT_EQ(ReadFileBytes(long_path), Numbered({L"a", L"b"}));
    } else {
      EXPECT_EQ(error, FormatText(text::kErrorCannotWriteFile, path));
      EXPECT_EQ(ReadFileBytes(long_path), before);
    }
    EXPECT_EQ(FilesIn(long_folder + L"\\"), std::vector<std::wstring>{L"list.ul"});
    // Opening reaches as far as the profile functions do; a longer path reads
    // as no list file.
    if (length < MAX_PATH) {
      const Entries now = length <= kLongestSaved ? Entries{L"a", L"b"} : Entries{L"old1", L"old2", L"old3"};
      EXPECT_EQ(ReadListFile(profiles_, path), now);
    } else {
      EXPECT_EQ(ReadListFile(profiles_, path), std::nullopt);
    }
    // The scratch folder's removal takes paths shorter than MAX_PATH only.
    DeleteFileW(Utf16(long_path).c_str());
    EXPECT_TRUE(RemoveDirectoryW(long_folder.c_str()));
  }
}

// A save through a symbolic link writes the file the link points to, and the
// link stays a link to that file.
TEST_F(ListFileTest, SavingThroughASymbolicLinkWritesTheFileItPointsTo) {
  const std::wstring folder = folder_ + Utf16(FreshName("linked")) + L"\\";
  const std::wstring real_folder = folder + L"real\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(real_folder.c_str(), nullptr));
  const std::wstring real = real_folder + L"list.ul", link = folder + L"link.ul";
  WriteFileBytes(Utf8(real), Numbered({L"old1", L"old2", L"old3"}));
  if (!MakeSymbolicLink(Utf8(link), "real\\list.ul")) GTEST_SKIP() << "no symbolic link can be made here";
  ASSERT_EQ(FinalPath(Utf8(link)), FinalPath(Utf8(real)));

  WriteListFile(profiles_, link, {L"a", L"b"});
  EXPECT_EQ(Bytes(real), Numbered({L"a", L"b"}));
  EXPECT_EQ(FinalPath(Utf8(link)), FinalPath(Utf8(real))) << "the link is a link to the file no more";
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"link.ul"});
  EXPECT_EQ(FilesIn(real_folder), std::vector<std::wstring>{L"list.ul"});
  // The link goes first: one left pointing nowhere cannot be removed under Wine.
  EXPECT_TRUE(RemoveSymbolicLink(Utf8(link)));
  EXPECT_EQ(Bytes(real), Numbered({L"a", L"b"}));
}

// A symbolic link planted at the copy's name, to a file of someone else's, a
// read-only one too: the save replaces the link with its own copy and never
// writes through it, so the file it points to stays as it was.
TEST_F(ListFileTest, ALinkAtTheCopysNameIsNeverWrittenThrough) {
  for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_READONLY}}) {
    SCOPED_TRACE(attributes == FILE_ATTRIBUTE_READONLY ? "read-only target" : "plain target");
    const std::wstring folder = folder_ + Utf16(FreshName("planted")) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring path = folder + L"list.ul", victim = folder + L"precious.txt";
    WriteFileBytes(Utf8(path), Numbered({L"old1", L"old2"}));
    WriteFileBytes(Utf8(victim), "someone else's");
    ASSERT_TRUE(SetFileAttributesW(victim.c_str(), attributes));
    if (!MakeSymbolicLink(Utf8(path + kCopySuffix), "precious.txt")) {
      GTEST_SKIP() << "no symbolic link can be made here";
    }

    WriteListFile(profiles_, path, {L"a", L"b"});
    EXPECT_EQ(Bytes(path), Numbered({L"a", L"b"}));
    EXPECT_EQ(Bytes(victim), "someone else's");
    EXPECT_EQ(GetFileAttributesW(victim.c_str()) & FILE_ATTRIBUTE_READONLY, attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"list.ul", L"precious.txt"}));
    SetFileAttributesW(victim.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A link a failing save left (pointing nowhere, once written through and
    // renamed) would keep the scratch folder from going.
    RemoveSymbolicLink(Utf8(path + kCopySuffix));
  }
}

// An ANSI list file (or a new one) holds only what the code page holds: an
// entry beyond it is refused before anything is written. A UTF-16 file holds
// every entry.
TEST_F(ListFileTest, EntriesOutsideTheCodePageNeedAUtf16File) {
  const Entries entries = {L"http://a.example/", kAccented, kKorean, kEmoji};
  const std::string before = Numbered({L"old1", L"old2"});
  const std::wstring ansi = FileWith(before);
  const std::wstring missing = FreshFile();
  for (const std::wstring& path : {ansi, missing}) {
    try {
      WriteListFile(profiles_, path, entries);
      ADD_FAILURE() << "no error for " << Utf8(path);
    } catch (const ProfileFileError& e) {
      EXPECT_EQ(e.Message(), FormatText(text::kErrorEntryNotStorable, kAccented));
    }
  }
  EXPECT_EQ(Bytes(ansi), before);
  EXPECT_FALSE(Exists(missing));

  const std::wstring utf16 = FileWith(Utf16File(L"[URLs]\r\nurl1=old\r\n"));
  WriteListFile(profiles_, utf16, entries);
  EXPECT_EQ(ReadListFile(profiles_, utf16), entries);
  std::wstring text = L"[URLs]\r\n";
  for (std::size_t i = 0; i < entries.size(); ++i) text += L"url" + std::to_wstring(i + 1) + L"=" + entries[i] + L"\r\n";
  EXPECT_EQ(Bytes(utf16), Utf16File(text));
}

TEST_F(ListFileTest, AListFileInAFolderOutsideTheCodePage) {
  const std::wstring folder = folder_ + Utf16(FreshName(Utf8(L"\uD55C\uAD6D Jos\u00E9 \U0001F600"))) + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring path = folder + L"list.ul";
  WriteListFile(profiles_, path, {L"http://a.example/", L"表示"});
  EXPECT_EQ(Bytes(path), Numbered({L"http://a.example/", L"表示"}));
  EXPECT_EQ(ReadListFile(profiles_, path), (Entries{L"http://a.example/", L"表示"}));
}

// ---------------------------------------------------------------- equality

struct EqualityCase {
  const char* name;
  std::optional<std::string> bytes;  // nothing: no file
  Entries save;
  bool whole_section;  // whether saving can take the whole-section way
};

std::vector<EqualityCase> TrickyFiles() {
  const Entries list = {L"http://a.example/", L"表示 page", L"\"quoted\""};
  std::string junk = "[URLs]\r\nurl1=";
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') junk += static_cast<char>(b);
  }
  junk += "\r\nurl2=\x85\x40\x81\r\nurl3=x\0y\r\nurl4=z\r\n"s;
  std::string big = "[Padding]\r\n";
  while (big.size() < 10 * 1024 * 1024) big += "key" + std::to_string(big.size()) + "=" + std::string(100, 'p') + "\r\n";
  big += Numbered({L"one", L"two", L"three", L"four"});
  const std::wstring long_ascii(5000, L'L');
  const std::wstring long_dbcs(2500, L'あ');

  return {
      {"missing file", std::nullopt, list, true},
      {"empty file", "", list, true},
      {"three into five", Numbered({L"1", L"2", L"3", L"4", L"5"}), list, true},
      {"same values again", Numbered(list), list, true},
      {"other sections with loose lines around",
       "; head\r\nglobal=1\r\n[A]\r\nk = v\r\n\r\n;c\r\n[URLs]\r\nurl1=x\r\nname=n\r\n[B]\r\n y = 2 \r\n", list, true},
      {"section missing, other sections", "[A]\r\nk=v\r\n", list, true},
      {"capitals", "[urls]\r\nURL1=a\r\nUrl2=b\r\nURL4=d\r\n", list, true},
      {"a key twice", "[URLs]\r\nurl1=a\r\nURL1=b\r\nurl2=c\r\n", list, true},
      {"empty key and odd names", "[URLs]\r\n=e\r\nurl=u\r\nurl01=z\r\n", list, true},
      {"quoted values stay", "[URLs]\r\nurl1=\"a\"\r\nurl5=' b '\r\nurl6=\"\r\n", list, true},
      {"Japanese lines stay", "[URLs]\r\nurl4=\x95\x5C\x8E\xA6\r\n\x95\x5C=\x8E\xA6\r\n", list, true},
      {"an empty entry saved", "", {L"a", L"", L"c"}, true},
      {"long values", Numbered({L"a", long_ascii, long_dbcs, L"d"}), {L"x"}, true},
      {"long value saved", "", {L"a", long_ascii, long_dbcs}, true},
      {"long quoted values",
       "[URLs]\r\nurl1=\"" + std::string(3000, 'q') + "\"\r\nurl2= " + std::string(2047, 'b') + " \r\n", list, false},
      {"an empty list over a list", Numbered({L"1", L"2", L"3"}), {}, true},
      {"an empty list over entries among other keys", "[URLs]\r\nk=v\r\nurl1=a\r\nURL01=b\r\nurl=c\r\n", {},
       true},
      {"an empty list where entries are written key by key", "[URLs]\r\nurl1 = a\r\nk=v\r\nurl1=b\r\n", {},
       false},

      {"a 10 MB file", big, list, true},
      // Files and values where the section is written key by key.
      {"entries with blanks", Numbered({L"1", L"2"}), {L" a", L"b ", L"\t c"}, false},
      {"an entry with a line break", "", {L"a\r\nurl9=b", L"c"}, false},
      {"an entry starting with a full-width blank", "", {L"\u3000a", L"b"}, true},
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
      {"UTF-16 file", Utf16File(L"[A]\r\nk=v\r\n[URLs]\r\nurl1=x\r\nurl2=y\r\n"), {kKorean, kEmoji, L"表示"},
       false},
      {"binary junk", junk, list, false},
  };
}

TEST_F(ListFileTest, WholeSectionWayGivesWhatOneCallPerKeyGives) {
  for (const EqualityCase& c : TrickyFiles()) {
    SCOPED_TRACE(c.name);
    const std::wstring per_key = FileWith(c.bytes, L"per-key");
    const std::wstring whole = FileWith(c.bytes, L"whole");

    Entries read_per_key, read_whole;
    {
      SystemProfileFile a(per_key), b(whole);
      EXPECT_EQ(a.ValueExists(L"URLs", L"url1"), b.ValueExists(L"URLs", L"url1"));
      read_per_key = ReadListEntriesKeyByKey(per_key);
      read_whole = ReadListEntries(b).Strings();
    }
    EXPECT_EQ(read_whole, read_per_key);

    bool took_whole_section = false;
    {
      SystemProfileFile a(per_key), b(whole);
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
    // The section then holds url1 ... urlN and no other numbered key (an
    // entry with a line break, which a save refuses, would add lines).
    const auto has_line_break = [](const std::wstring& e) { return e.find_first_of(L"\r\n") != e.npos; };
    if (std::any_of(c.save.begin(), c.save.end(), has_line_break)) continue;
    std::vector<std::wstring> numbered, expected;
    for (const std::wstring& line : SystemProfileFile(whole).ReadSectionValues(L"URLs")) {
      const std::wstring name = line.substr(0, line.find(L'='));
      if (IsNumberedName(name)) numbered.push_back(name);
    }
    for (std::size_t i = 1; i <= c.save.size(); ++i) expected.push_back(EntryName(i));
    EXPECT_EQ(numbered, expected);
  }
}

}  // namespace
}  // namespace kestrove::win
