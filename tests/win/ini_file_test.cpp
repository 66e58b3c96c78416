// SystemProfileFile against real profile files in a scratch folder, one fresh file name
// per case.
#include "adapters/profile_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "core/errors.h"
#include "core/texts.h"
#include "support/files.h"
#include "support/text.h"

namespace kestrove::win {
namespace {

using namespace driver;
using namespace std::string_literals;
using Lines = std::vector<std::wstring>;

// Fixture for the cases below. GoogleTest builds a new one for each case, so each case works in
// its own ScratchDir. The names must be fresh as well, because the platform caches profile files
// by name and could answer from an earlier file.
class SystemProfileFileTest : public testing::Test {
 protected:
  // A path in the scratch folder that no case of this run has used; the file
  // does not exist yet.
  std::wstring FreshFile(const std::wstring& stem = L"case") {
    // The stem passes through UTF-8 because FreshName works on narrow strings; a stem outside the
    // code page survives this. The result of DeleteFileW is ignored, as usually nothing is there,
    // and the check after it reports a file that could not be removed.
    const std::wstring path = folder_ + Utf16(FreshName(Utf8(stem))) + L".ini";
    DeleteFileW(path.c_str());
    EXPECT_FALSE(driver::FileExists(Utf8(path))) << Utf8(path);
    return path;
  }
  // The bytes go to disk unconverted, so the caller decides on encoding, byte-order mark and line
  // ends.
  std::wstring FileWith(const std::string& bytes, const std::wstring& stem = L"case") {
    const std::wstring path = FreshFile(stem);
    WriteFileBytes(Utf8(path), bytes);
    return path;
  }

  // Must stay declared before folder_: members are initialised in declaration order, and folder_
  // is built from scratch_.Path().
  const ScratchDir scratch_;
  const std::wstring folder_ = Utf16(scratch_.Path()) + L"\\";
};

// Runs the action and gives the message of the ProfileFileError it throws, or an empty string when
// it throws nothing. An exception of another type passes through and fails the case.
std::wstring IniError(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProfileFileError& e) {
    return e.Message();
  }
  return L"";
}

TEST_F(SystemProfileFileTest, CreatingAndReleasingTouchesNoFile) {
  const std::wstring path = FreshFile();
  {
    // The object lives in an inner scope so that the check after it also covers its destructor:
    // neither the queries nor the release may create the file.
    SystemProfileFile ini(path);
    EXPECT_EQ(ini.ReadString(L"Option", L"StartUp", L"fallback"), L"fallback");
    EXPECT_FALSE(ini.ValueExists(L"Option", L"StartUp"));
    EXPECT_TRUE(ini.CanStore(L"x"));
    // No value means there is no file; an existing empty file gives an empty string instead.
    EXPECT_EQ(ini.ReadStoredText(), std::nullopt);
  }
  EXPECT_FALSE(driver::FileExists(Utf8(path)));
}

TEST_F(SystemProfileFileTest, WritingIntoAMissingFileCreatesAnAnsiFile) {
  const std::wstring path = FreshFile();
  {
    SystemProfileFile ini(path);
    ini.WriteString(L"Option", L"StartUp", L"-1");
    ini.WriteString(L"URLs", L"url1", L"表示");
  }
  // The expected bytes are code page 932, so the machine's ANSI code page must be 932. The second
  // byte of 表 is 0x5C, the code of the backslash, which shows up any handling that goes byte by
  // byte.
  EXPECT_EQ(ReadFileBytes(Utf8(path)), "[Option]\r\nStartUp=-1\r\n[URLs]\r\nurl1=\x95\x5C\x8E\xA6\r\n");
}

TEST_F(SystemProfileFileTest, WritingReplacesInPlaceWhateverTheLetterCaseAndKeepsEveryOtherLine) {
  const std::string before =
      "[First]\r\nalpha=1\r\nbeta=two words\r\n"
      "[option]\r\nother=x\r\nstartup=0\r\nafter=\x95\x5C\x8E\xA6\r\n"
      "[Last]\r\nz=9\r\n";
  // The file spells the section "option" and the key "startup", while the write asks for "Option"
  // and "StartUp". The file's own spelling has to stay, and just the value after "=" changes from
  // 0 to -1.
  const std::wstring path = FileWith(before);
  {
    SystemProfileFile ini(path);
    ini.WriteString(L"Option", L"StartUp", L"-1");
  }
  std::string expected = before;
  expected.replace(expected.find("startup=0"), 9, "startup=-1");
  EXPECT_EQ(ReadFileBytes(Utf8(path)), expected);
}

TEST_F(SystemProfileFileTest, WritingAddsAKeyToItsSectionAndASectionAtTheEnd) {
  // url2 must land after the last line of [URLs] and before [Other], not at the end of the file;
  // the unknown section New is appended after everything else.
  const std::wstring path = FileWith("[URLs]\r\nurl1=a\r\n[Other]\r\nk=v\r\n");
  {
    SystemProfileFile ini(path);
    ini.WriteString(L"URLs", L"url2", L"b");
    ini.WriteString(L"New", L"k", L"v");
  }
  EXPECT_EQ(ReadFileBytes(Utf8(path)), "[URLs]\r\nurl1=a\r\nurl2=b\r\n[Other]\r\nk=v\r\n[New]\r\nk=v\r\n");
}

TEST_F(SystemProfileFileTest, DeletingAKeyRemovesItsLineWhateverTheLetterCaseAndKeepsEveryOtherLine) {
  // The key "view" stands in two sections, so a delete that ignored the section would also take
  // the line in [First].
  const std::string before = "[First]\r\nview=1\r\n[option]\r\nStartUp=0\r\nview=Explorer\r\nafter=\x95\x5C\r\n";
  const std::wstring path = FileWith(before);
  {
    SystemProfileFile ini(path);
    ini.DeleteKey(L"Option", L"View");
  }
  EXPECT_EQ(ReadFileBytes(Utf8(path)), "[First]\r\nview=1\r\n[option]\r\nStartUp=0\r\nafter=\x95\x5C\r\n");
}

// Through the wide functions an ANSI file changes byte for byte as it did
// through the ANSI functions, for every text the code page holds.
TEST_F(SystemProfileFileTest, AnAnsiFileGetsTheBytesTheAnsiFunctionsWrote) {
  // Lines that no write below addresses, chosen to be easily damaged: a comment, a double-byte
  // key, and a key with blanks around "=" and after its value.
  const std::string start = "; list\r\n[URLs]\r\nurl1=old\r\n\x95\x5C=\x8E\xA6\r\n[Other]\r\nk = v \r\n";
  // ソ ends in the byte 0x5C like 表, and the half-width kana take one byte each. Blanks, quotes,
  // "=" and ";" must reach the file as given, although reading strips some of them.
  const std::wstring values[] = {L"http://a.example/", L"表示ソ", L"ｶﾀｶﾅ", L"\u3000全角", L"  padded  ",
                                 L"\"quoted\"", L"a=b;c", L""};
  // Every byte but the line breaks, lone lead bytes and undefined codes.
  std::string junk = "[Junk]\r\nall=";
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') junk += static_cast<char>(b);
  }
  // The s suffix keeps the zero byte inside the value; as a plain literal the text would end at
  // "zero=x".
  junk += "\r\nlead=\x81\r\nundefined=\x85\x40\xEB\x40\xA0\xFD\r\nzero=x\0y\r\n"s;
  // Each round starts two files from the same bytes, one changed through the ANSI functions and
  // one through SystemProfileFile. The last round has no bytes, so both sides must create their
  // file.
  for (const std::optional<std::string>& bytes : {std::optional<std::string>(start), std::optional<std::string>(junk),
                                                  std::optional<std::string>()}) {
    const std::wstring by_ansi = bytes ? FileWith(*bytes, L"ansi") : FreshFile(L"ansi");
    const std::wstring by_wide = bytes ? FileWith(*bytes, L"wide") : FreshFile(L"wide");
    const std::string ansi_path = AnsiBytes(by_ansi);
    {
      SystemProfileFile ini(by_wide);
      for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "url" + std::to_string(i + 1);
        ASSERT_TRUE(WritePrivateProfileStringA("URLs", key.c_str(), AnsiBytes(values[i]).c_str(), ansi_path.c_str()));
        ini.WriteString(L"URLs", Utf16(key), values[i]);
      }
      // The block WritePrivateProfileSectionA expects: each "key=value" ends in a zero byte, and
      // one more zero byte ends the list. It holds the same two lines that WriteSectionValues gets
      // as a vector.
      const std::string section = "a=\x95\x5C\0b= x \0\0"s;
      ASSERT_TRUE(WritePrivateProfileSectionA("New", section.data(), ansi_path.c_str()));
      ini.WriteSectionValues(L"New", {L"a=表", L"b= x "});
      // With three null arguments the call asks the platform to flush its cached copy of the file,
      // so that the raw read below sees the writes. Its result says nothing useful here and is not
      // checked.
      WritePrivateProfileStringA(nullptr, nullptr, nullptr, ansi_path.c_str());
    }
    EXPECT_EQ(ReadFileBytes(Utf8(by_wide)), ReadFileBytes(Utf8(by_ansi))) << (bytes ? "existing file" : "new file");

    SystemProfileFile ini(by_wide);
    for (std::size_t i = 0; i < std::size(values); ++i) {
      const std::string key = "url" + std::to_string(i + 1);
      char read[2048];
      // The comparison is with what the ANSI function reads, not with values[i], because reading
      // strips blanks and quotes: "  padded  " comes back as "padded". The defaults differ on
      // purpose: for the empty url8 both sides agree only if the key is found.
      GetPrivateProfileStringA("URLs", key.c_str(), "", read, sizeof read, ansi_path.c_str());
      EXPECT_EQ(ini.ReadString(L"URLs", Utf16(key), L"fallback"), FromAnsiBytes(read)) << key;
    }
  }
}

TEST_F(SystemProfileFileTest, ReadingDropsBlanksAndEnclosingQuotes) {
  struct Case {
    const char* key;
    const char* stored;  // the text after "=" in the file
    const wchar_t* read;
  };
  // Outer blanks are dropped, then one pair of enclosing quotes; blanks inside the quotes stay, so
  // "\" kept \"" gives " kept ". An empty value is still a value and reads as an empty string, not
  // as the fallback.
  const Case cases[] = {
      {"plain", "http://a.example/", L"http://a.example/"},
      {"blanks", "   a b   ", L"a b"},
      {"double quotes", "\"quoted\"", L"quoted"},
      {"single quotes", "'quoted'", L"quoted"},
      {"blanks in quotes", "\" kept \"", L" kept "},
      {"empty", "", L""},
      {"double-byte", "\x95\x5C\x8E\xA6", L"表示"},
  };
  std::string bytes = "[URLs]\r\n";
  for (const Case& c : cases) bytes += std::string(c.key) + "=" + c.stored + "\r\n";
  SystemProfileFile ini(FileWith(bytes));
  for (const Case& c : cases) EXPECT_EQ(ini.ReadString(L"URLs", Utf16(c.key), L"fallback"), c.read) << c.key;
  EXPECT_EQ(ini.ReadString(L"urls", L"PLAIN", L"fallback"), L"http://a.example/");
  EXPECT_EQ(ini.ReadString(L"URLs", L"missing", L"fallback"), L"fallback");
  EXPECT_EQ(ini.ReadString(L"Missing", L"plain", L"fallback"), L"fallback");
}

TEST_F(SystemProfileFileTest, ReadingCutsALongValueTo2047Characters) {
  std::string long_value;
  for (int i = 0; long_value.size() < 3000; ++i) long_value += static_cast<char>('a' + i % 26);
  // 3000 characters of two bytes each. The limit counts characters, so url3 keeps 2047 of them,
  // which are 4094 bytes in the file. url2 sits exactly on the limit and must come back whole.
  std::string long_dbcs;
  for (int i = 0; i < 3000; ++i) long_dbcs += "\x95\x5C";  // 表
  SystemProfileFile ini(FileWith("[URLs]\r\nurl1=" + long_value + "\r\nurl2=" + long_value.substr(0, 2047) +
                        "\r\nurl3=" + long_dbcs + "\r\n"));
  EXPECT_EQ(ini.ReadString(L"URLs", L"url1", L""), Utf16(long_value.substr(0, 2047)));
  EXPECT_EQ(ini.ReadString(L"URLs", L"url2", L""), Utf16(long_value.substr(0, 2047)));
  EXPECT_EQ(ini.ReadString(L"URLs", L"url3", L""), std::wstring(2047, L'表'));
}

TEST_F(SystemProfileFileTest, ValueExistsComparesKeyNamesWithoutRegardToCase) {
  // URL1 has an empty value and still counts as existing. The lookup of "url" below makes sure
  // that a mere prefix of a key name does not match.
  SystemProfileFile ini(FileWith("[URLs]\r\nURL1=\r\nother=x\r\n[Empty]\r\n"));
  EXPECT_TRUE(ini.ValueExists(L"URLs", L"url1"));
  EXPECT_TRUE(ini.ValueExists(L"urls", L"Url1"));
  EXPECT_FALSE(ini.ValueExists(L"URLs", L"url2"));
  EXPECT_FALSE(ini.ValueExists(L"URLs", L"url"));
  EXPECT_FALSE(ini.ValueExists(L"Empty", L"url1"));
  EXPECT_FALSE(ini.ValueExists(L"Missing", L"url1"));
  EXPECT_FALSE(SystemProfileFile(FreshFile()).ValueExists(L"URLs", L"url1"));
}

TEST_F(SystemProfileFileTest, ValueExistsSeesOnlyTheNamesThatFitTheListingBuffer) {
  // 3000 names of six characters with their NULs fill more than 16384.
  std::string filler;
  // The names run from k0000 to k2999: five characters and a NUL make 6, and 3000 of them make
  // 18000. A url1 behind them is therefore beyond the 16384 the listing holds.
  for (int i = 0; i < 3000; ++i) {
    char name[8];
    wsprintfA(name, "k%04d", i);
    filler += std::string(name) + "=x\r\n";
  }
  SystemProfileFile early(FileWith("[URLs]\r\nurl1=a\r\n" + filler));
  EXPECT_TRUE(early.ValueExists(L"URLs", L"url1"));
  EXPECT_EQ(early.ReadSection(L"URLs").front(), L"url1");
  SystemProfileFile late(FileWith("[URLs]\r\n" + filler + "url1=a\r\n"));
  // The key is in the file, yet it is reported as absent, while ReadString asks for it directly
  // and finds it. In a very large section a false from ValueExists is no proof that the key is
  // missing.
  EXPECT_FALSE(late.ValueExists(L"URLs", L"url1"));
  EXPECT_EQ(late.ReadString(L"URLs", L"url1", L""), L"a");
}

// Takes the lines by value, so the list passed in stays unchanged for the cases that use it again.
Lines Prepend(const std::wstring& line, Lines lines) {
  lines.insert(lines.begin(), line);
  return lines;
}

TEST_F(SystemProfileFileTest, ASectionIsReadWholeWhateverItsSize) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  Lines many;
  std::string many_bytes = "[URLs]\r\n";
  // The lines add up to about 758,000 characters, far more than a 64 KB buffer takes, so a read
  // with a fixed buffer of that size would lose the tail.
  for (int i = 1; i <= 20000; ++i) {
    const std::string line = "url" + std::to_string(i) + "=http://www.example.com/" + std::to_string(i);
    many.push_back(Utf16(line));
    many_bytes += line + "\r\n";
  }
  // A line without "=" counts as a line of the section too. The substr(8) cuts off the leading
  // "[URLs]\r\n", which is eight characters, to put another line directly behind a new head.
  const Case cases[] = {
      {"no line end at the end", "[URLs]\r\nurl1=a\r\nx", {L"url1=a", L"x"}},
      {"only the section", "[URLs]", {}},
      {"shortest line", "[URLs]\nk", {L"k"}},
      {"double-byte", "[URLs]\r\nurl1=\x95\x5C\x8E\xA6\r\n", {L"url1=表示"}},
      {"twenty thousand lines", many_bytes, many},
      {"twenty thousand lines between other sections", "[a]\r\nk=v\r\n" + many_bytes + "[b]\r\nk=v\r\n", many},
      // The platform takes a "[" line without "]" for a line of the section.
      {"a head without ] inside", "[URLs]\r\n[no head\r\n" + many_bytes.substr(8), Prepend(L"[no head", many)},
      {"twenty thousand lines in UTF-16", Utf16File(Utf16(many_bytes)), many},
  };
  for (const Case& c : cases) {
    SystemProfileFile ini(FileWith(c.bytes));
    EXPECT_EQ(ini.ReadSectionValues(L"URLs"), c.lines) << c.name;
  }
  // A missing file and an empty section give the same empty list; this call cannot tell them
  // apart.
  EXPECT_EQ(SystemProfileFile(FreshFile()).ReadSectionValues(L"URLs"), Lines{});

  // A relative name is the platform's file in the Windows folder, not the one
  // in the current folder that sizes the buffer: the read still gets it all.
  const std::wstring name = Utf16(FreshName("kestrove-relative")) + L".ini";
  wchar_t windows[MAX_PATH];
  // GetWindowsDirectoryW returns the length without the NUL, which serves here as the character
  // count. The case needs the right to create a file in the Windows folder.
  const std::wstring in_windows = std::wstring(windows, GetWindowsDirectoryW(windows, MAX_PATH)) + L"\\" + name;
  WriteFileBytes(Utf8(in_windows), many_bytes);
  WriteFileBytes(Utf8(name), "[URLs]\r\nurl1=a\r\n");
  EXPECT_EQ(SystemProfileFile(name).ReadSectionValues(L"URLs"), many);
  // Both files lie outside the scratch folder, so its removal would not take them away.
  DeleteFileW(name.c_str());
  DeleteFileW(in_windows.c_str());
}

TEST_F(SystemProfileFileTest, AFailedWriteNamesTheFileAsGiven) {
  // Two ways for a write to fail: the file's folder does not exist, or the path names a folder.
  // The second name holds a Korean syllable outside code page 932, so the message must carry the
  // path without a detour through ANSI.
  const std::wstring missing_folder = folder_ + Utf16(FreshName("no-such-folder")) + L"\\list.ul";
  const std::wstring a_folder = folder_ + Utf16(FreshName(Utf8(L"a-folder \uD55C")));
  ASSERT_TRUE(CreateDirectoryW(a_folder.c_str(), nullptr)) << Utf8(a_folder);
  ASSERT_FALSE(driver::FileExists(Utf8(missing_folder)));
  for (const std::wstring& path : {missing_folder, a_folder}) {
    SystemProfileFile ini(path);
    EXPECT_EQ(IniError([&] { ini.WriteString(L"URLs", L"url1", L"a"); }),
              FormatText(text::kErrorCannotWriteFile, path));
    EXPECT_EQ(IniError([&] { ini.WriteSectionValues(L"URLs", {L"url1=a"}); }),
              FormatText(text::kErrorCannotWriteFile, path));
  }
}

// The profile functions answer success for a name of MAX_PATH characters or
// more and write nothing: such a write is refused as any refused write is.
TEST_F(SystemProfileFileTest, AWriteToANameTooLongForTheProfileFunctionsIsRefused) {
  // MAX_PATH is 260: 259 is the longest name that still works, 260 the first one refused, and 270
  // lies clearly beyond.
  for (const std::size_t length : {259u, 260u, 270u}) {
    SCOPED_TRACE("name of " + std::to_string(length) + " characters");
    const std::wstring stem = folder_ + Utf16(FreshName("deep")) + L"-";
    // "\\kestro.ini" is 11 characters. The check keeps the unsigned subtraction on the next line
    // from wrapping round when the scratch folder's path is already long.
    ASSERT_LT(stem.size() + 11, length);
    const std::wstring folder = stem + std::wstring(length - stem.size() - 11, L'f');
    const std::wstring path = folder + L"\\kestro.ini";
    ASSERT_EQ(path.size(), length);
    // The "\\?\" prefix lifts the MAX_PATH limit, so the test can create, inspect and remove what
    // the profile functions cannot reach. The object under test gets the plain path.
    const std::wstring long_folder = L"\\\\?\\" + folder;
    ASSERT_TRUE(CreateDirectoryW(long_folder.c_str(), nullptr));
    const std::string long_path = Utf8(long_folder + L"\\kestro.ini");
    {
      SystemProfileFile ini(path);
      // True only for the exact message with the path as given, so a different error text does not
      // count as a refusal.
      const auto refused = [&](const std::function<void()>& write) {
        return IniError(write) == FormatText(text::kErrorCannotWriteFile, path);
      };
      if (length < MAX_PATH) {
        EXPECT_FALSE(refused([&] { ini.WriteString(L"Option", L"StartUp", L"-1"); }));
      } else {
        EXPECT_TRUE(refused([&] { ini.WriteString(L"Option", L"StartUp", L"-1"); }));
        EXPECT_TRUE(refused([&] { ini.DeleteKey(L"Option", L"View"); }));
        EXPECT_TRUE(refused([&] { ini.WriteSectionValues(L"URLs", {L"url1=a"}); }));
      }
    }
    EXPECT_EQ(ReadFileBytes(long_path), length < MAX_PATH ? std::optional<std::string>("[Option]\r\nStartUp=-1\r\n")
                                                          : std::nullopt);
    // The file goes first because RemoveDirectoryW takes only an empty folder; its success also
    // shows that nothing else was left there.
    DeleteFileW(Utf16(long_path).c_str());
    EXPECT_TRUE(RemoveDirectoryW(long_folder.c_str()));
  }
}

// ------------------------------------------------------ encodings and paths

const std::wstring kKorean = L"http://\uD55C\uAD6D.example/";
const std::wstring kAccented = L"file:///C:/Users/Jos\u00E9/notes.txt";
const std::wstring kEmoji = L"http://example.com/\U0001F600";
// Half of a surrogate pair, which stands for no character. It is put together from pieces because
// in a single literal the hex escape would take the following "b" as another digit.
const std::wstring kLoneSurrogate = std::wstring(L"a") + L'\xDC00' + L"b";

// A file that begins with the UTF-16 byte-order mark is read and written by
// the platform as UTF-16, so it holds any text.
TEST_F(SystemProfileFileTest, AUtf16FileIsReadAndWrittenAsUtf16) {
  const std::wstring path = FileWith(Utf16File(L"[URLs]\r\nurl1=" + kKorean + L"\r\n"));
  {
    SystemProfileFile ini(path);
    EXPECT_EQ(ini.ReadString(L"URLs", L"url1", L""), kKorean);
    EXPECT_EQ(ini.ReadSectionValues(L"URLs"), Lines{L"url1=" + kKorean});
    ini.WriteString(L"URLs", L"url2", kEmoji);
    ini.WriteString(L"URLs", L"url3", kAccented);
    ini.WriteString(L"URLs", L"url4", L"表示");
  }
  const std::wstring text = L"[URLs]\r\nurl1=" + kKorean + L"\r\nurl2=" + kEmoji + L"\r\nurl3=" + kAccented +
                            L"\r\nurl4=表示\r\n";
  EXPECT_EQ(ReadFileBytes(Utf8(path)), Utf16File(text));
  SystemProfileFile ini(path);
  // The byte-order mark comes back as the first character, U+FEFF, so a caller that parses this
  // text has to expect it.
  EXPECT_EQ(ini.ReadStoredText(), L"\xFEFF" + text);
  EXPECT_EQ(ini.ReadString(L"URLs", L"url2", L""), kEmoji);

  // Replaces the section as a whole: url3 and url4 are gone afterwards. The bytes are compared
  // while the object still exists, so the write must reach the file without waiting for the
  // destructor.
  ini.WriteSectionValues(L"URLs", {L"url1=" + kAccented, L"url2=" + kKorean});
  EXPECT_EQ(ReadFileBytes(Utf8(path)), Utf16File(L"[URLs]\r\nurl1=" + kAccented + L"\r\nurl2=" + kKorean + L"\r\n"));
}

// CanStore answers what the platform does: a text it accepts comes back from
// the file unchanged, one it refuses would not.
TEST_F(SystemProfileFileTest, CanStoreTellsWhetherTheFileGivesTheTextBackUnchanged) {
  struct Text {
    const char* name;
    std::wstring text;
    bool fits_ansi;
  };
  // None of the texts has outer blanks or enclosing quotes: reading would strip those, and the
  // text would come back changed for a reason that has nothing to do with the encoding.
  const Text texts[] = {
      {"ASCII", L"http://a.example/", true},
      {"Japanese", L"表示ソ \u3000ｶﾅ", true},
      {"accented", kAccented, false},  // best fit would make it "Jose"
      {"Korean", kKorean, false},
      {"emoji", kEmoji, false},
      {"lone surrogate", kLoneSurrogate, false},
      {"empty", L"", true},
  };
  struct File {
    const char* name;
    std::optional<std::string> bytes;
    bool utf16;
  };
  // Only the UTF-16 mark makes a file hold any text. A missing file, an empty one and one with a
  // UTF-8 mark are all judged by the ANSI code page.
  const File files[] = {
      {"missing", std::nullopt, false},
      {"ANSI", "[URLs]\r\nurl1=a\r\n", false},
      {"empty", "", false},
      {"UTF-8 mark", "\xEF\xBB\xBF[URLs]\r\n", false},
      {"UTF-16", Utf16File(L"[URLs]\r\nurl1=a\r\n"), true},
  };
  for (const File& f : files) {
    for (const Text& t : texts) {
      SCOPED_TRACE(std::string(f.name) + " file, " + t.name);
      const std::wstring path = f.bytes ? FileWith(*f.bytes) : FreshFile();
      SystemProfileFile ini(path);
      const bool can = ini.CanStore(t.text);
      EXPECT_EQ(can, f.utf16 || t.fits_ansi);
      if (std::string(f.name) == "UTF-8 mark") continue;  // Wine reads such a file as UTF-8, Windows does not
      ini.WriteString(L"URLs", L"url9", t.text);
      // Compares two truth values: the text came back equal, and CanStore had said so. WriteString
      // raises no error for a text that does not fit, it just reads back altered, so a caller has
      // to ask CanStore first.
      EXPECT_EQ(ini.ReadString(L"URLs", L"url9", L"") == t.text, can);
    }
  }
}

TEST_F(SystemProfileFileTest, StoredTextIsDecodedAsThePlatformReadsIt) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::wstring> text;
  };
  // Bytes that do not decode completely give no value rather than a shortened text: an odd byte
  // after the UTF-16 units, or the lead byte 0x95 without its second byte.
  const Case cases[] = {
      {"ANSI", "[URLs]\r\nurl1=\x95\x5C\x8E\xA6\r\n", L"[URLs]\r\nurl1=表示\r\n"},
      {"empty", "", L""},
      {"UTF-16", Utf16File(L"[URLs]\r\n" + kEmoji), L"\xFEFF[URLs]\r\n" + kEmoji},
      {"UTF-16, only the mark", "\xFF\xFE", L"\xFEFF"},
      {"UTF-16, half a unit at the end", Utf16File(L"[URLs]") + "x", std::nullopt},
      {"a lead byte at the end", "[URLs]\r\nurl1=\x95", std::nullopt},
      {"zero bytes stay", "a\0b"s, L"a\0b"s},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemProfileFile(FileWith(c.bytes)).ReadStoredText(), c.text) << c.name;
  EXPECT_EQ(SystemProfileFile(FreshFile()).ReadStoredText(), std::nullopt) << "missing";
  const std::wstring a_folder = folder_ + Utf16(FreshName("folder"));
  ASSERT_TRUE(CreateDirectoryW(a_folder.c_str(), nullptr));
  // A folder at the path is answered like a missing file, with no value and no exception.
  EXPECT_EQ(SystemProfileFile(a_folder).ReadStoredText(), std::nullopt) << "folder";
}

// A file in a folder whose name the code page cannot hold.
TEST_F(SystemProfileFileTest, PathsOutsideTheCodePageAreUsedExactly) {
  // The file's name and its content are independent: the path goes through the wide functions
  // unchanged, while the new file itself is still written in the ANSI code page.
  for (const wchar_t* leaf : {L"\uD55C\uAD6D", L"Jos\u00E9 \U0001F600"}) {
    const std::wstring folder = folder_ + Utf16(FreshName(Utf8(leaf))) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << Utf8(folder);
    const std::wstring path = folder + L"kestro.ini";
    {
      SystemProfileFile ini(path);
      ini.WriteString(L"Option", L"StartUp", L"-1");
      ini.WriteSectionValues(L"URLs", {L"url1=表示"});
    }
    EXPECT_EQ(ReadFileBytes(Utf8(path)), "[Option]\r\nStartUp=-1\r\n[URLs]\r\nurl1=\x95\x5C\x8E\xA6\r\n");
    // A second object does the reading, so the values must come from the file and not from
    // anything the writing object kept.
    SystemProfileFile ini(path);
    EXPECT_EQ(ini.ReadString(L"Option", L"StartUp", L""), L"-1");
    EXPECT_TRUE(ini.ValueExists(L"URLs", L"url1"));
    EXPECT_EQ(ini.ReadSectionValues(L"URLs"), Lines{L"url1=表示"});
    EXPECT_EQ(ini.ReadStoredText(), L"[Option]\r\nStartUp=-1\r\n[URLs]\r\nurl1=表示\r\n");
  }
}

}  // namespace
}  // namespace kestrove::win
