// SystemRegistry against the real registry, in a scratch key under HKEY_CURRENT_USER.
#include "adapters/registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"
#include "core/texts.h"
#include "stores/numbered_history_store.h"
#include "support/registry.h"
#include "host/vector_sink.h"
#include "support/text.h"

namespace kestrove::win {
namespace {

using namespace driver;
using Bytes = std::vector<std::uint8_t>;

// The same scratch key in two spellings. The test helpers take a root handle and a narrow path
// without a leading backslash, while SystemRegistry reads a leading backslash as "count from the
// root".
constexpr char kScratch[] = "Software\\KestroveTest\\Registry";
const std::wstring kFromRoot = L"\\" + Utf16(kScratch);

// Entries the code page 932 cannot hold, each kept exactly in UTF-16.
const std::wstring kAccented = L"file:///C:/Users/Jos\u00E9/notes.txt";
const std::wstring kKorean = L"http://\uD55C\uAD6D.example/";
const std::wstring kEmoji = L"http://example.com/\U0001F600";  // a surrogate pair
// A universal character name may not stand for a surrogate, so the unit is given as a hex escape.
// With no low surrogate after it the text is not valid UTF-16, and only unit-for-unit handling
// keeps it.
const std::wstring kLoneSurrogate = std::wstring(L"http://a.example/") + L'\xD800' + L"x";

// The message of the RegistryError `read` throws, or "" when none.
template <typename Action>
std::wstring RegistryErrorMessage(Action&& action) {
  // Only RegistryError is caught, so an exception of another type still fails the test. The
  // message is compared as text because it names the value that the call was about.
  try {
    action();
  } catch (const RegistryError& e) {
    return e.Message();
  }
  return L"";
}

// Each test starts with an existing, empty scratch key. The tests prepare and check values through
// the helpers and use SystemRegistry for the step under test, so an error in its reading cannot
// hide the same error in its writing.
class SystemRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Deleting comes first because creating a key that exists merely opens it, and values left by
    // an interrupted run would then still be there.
    RegDeleteKeyTree(HKEY_CURRENT_USER, kScratch);
    RegCreateKey(HKEY_CURRENT_USER, kScratch);
  }
  void TearDown() override { RegDeleteKeyTree(HKEY_CURRENT_USER, kScratch); }

  // Gives the path in the helpers' spelling: Sub("a") is "Software\\KestroveTest\\Registry\\a".
  // For SystemRegistry the tests append to kFromRoot instead.
  static std::string Sub(const std::string& path) { return std::string(kScratch) + "\\" + path; }
};

TEST_F(SystemRegistryTest, OpenKeyWithoutCreateFailsOnAMissingKeyAndLeavesNoKeyOpen) {
  RegSet(HKEY_CURRENT_USER, kScratch, "v", RegValue::WideString(L"old"));
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_EQ(registry.ReadString(L"v"), L"old");

  // This open fails while the scratch key is open. The lines below check that the object does not
  // fall back to that earlier key, where "v" could still be read, deleted or overwritten.
  EXPECT_FALSE(registry.OpenKey(kFromRoot + L"\\missing", false));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Sub("missing")));
  // The key opened before is closed too.
  EXPECT_EQ(registry.ReadString(L"v"), L"");
  EXPECT_FALSE(registry.DeleteValue(L"v"));
  // With no key open the calls report differently: ReadString gives "", DeleteValue gives false,
  // and WriteString throws with the value's name in the message.
  EXPECT_EQ(RegistryErrorMessage([&] { registry.WriteString(L"v", L"new"); }),
            FormatText(text::kErrorCannotSetValue, L"v"));
  // Read through the helper, the untouched "old" shows that neither the delete nor the write
  // reached the key that was open before.
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "v"), RegValue::WideString(L"old"));
}

TEST_F(SystemRegistryTest, PathsCountFromTheRootWithABackslashAndFromTheOpenKeyWithout) {
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot + L"\\a", true));
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Sub("a")));
  // No leading backslash, so the path continues from "a", and both missing levels, "b" and then
  // "c", are created by one call.
  ASSERT_TRUE(registry.OpenKey(L"b\\c", true));
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Sub("a\\b\\c")));
  registry.WriteString(L"v", L"deep");
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, Sub("a\\b\\c"), "v"), RegValue::WideString(L"deep"));

  ASSERT_TRUE(registry.OpenKey(kFromRoot + L"\\a", false));
  // "c" exists only as a\b\c, so a path counted from the root must not find it.
  EXPECT_FALSE(registry.OpenKey(kFromRoot + L"\\c", false));  // not below the open key
  registry.CloseKey();
  EXPECT_TRUE(registry.OpenKey(Utf16(kScratch), false));  // nothing open: from the root
  // The scratch key itself has no "v". Reading "deep" here would mean that a\b\c was still the
  // open key.
  EXPECT_EQ(registry.ReadString(L"v"), L"");
}

TEST_F(SystemRegistryTest, KeyNamesOutsideTheCodePageArePassedExactly) {
  const std::wstring name = L"J\u00E9 \uD55C\U0001F600";
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot + L"\\" + name, true));
  registry.WriteString(name, kKorean);
  // One name serves as both key name and value name. The helpers take UTF-8, so it is converted
  // for them, while SystemRegistry gets the UTF-16 text directly.
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, Sub(Utf8(name)), Utf8(name)), RegValue::WideString(kKorean));
  EXPECT_EQ(registry.ValueNames(), std::vector<std::wstring>{name});
  // Windows only marks a key for deletion while a handle to it is open, so the object lets go of
  // the key before it is deleted.
  registry.CloseKey();
  EXPECT_TRUE(registry.DeleteKey(kFromRoot + L"\\" + name));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Sub(Utf8(name))));
}

TEST_F(SystemRegistryTest, CreatedKeysSurviveAsOrdinaryKeys) {
  {
    // The inner block destroys the object, and with it its hold on the key, before the key is
    // examined.
    SystemRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kFromRoot + L"\\made", true));
  }
  // A volatile key cannot hold a non-volatile subkey: creating one below shows
  // that the key was made non-volatile.
  HKEY key = nullptr;
  // Under a volatile parent this call would return ERROR_CHILD_MUST_BE_VOLATILE instead of
  // ERROR_SUCCESS.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Utf16(Sub("made\\child")).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(SystemRegistryTest, SetRootKeyMovesToLocalMachine) {
  // The fixture clears only HKEY_CURRENT_USER, so this test removes its key under
  // HKEY_LOCAL_MACHINE itself, before and after. Writing there normally needs administrator rights
  // on Windows.
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kScratch);
  {
    SystemRegistry registry;
    registry.SetRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(kFromRoot + L"\\run", true));
    registry.WriteString(L"kestro", L"x");
  }
  EXPECT_EQ(RegGet(HKEY_LOCAL_MACHINE, Sub("run"), "kestro"), RegValue::WideString(L"x"));
  // The same path under the default root must stay absent, or the key would have been created in
  // both places or in the wrong one.
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Sub("run")));
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kScratch);
}

// Values are stored with the wide functions, so that the exact bytes are known.
TEST_F(SystemRegistryTest, ReadStringByValueType) {
  // The lengths are passed because the data holds NUL bytes: built from the literal alone, the
  // string would end after its first byte. Both are the number 1 in little-endian order.
  const std::string dword("\x01\x00\x00\x00", 4);
  const std::string qword("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
  struct Case {
    const wchar_t* name;
    DWORD type;
    std::string data;
    std::wstring text;  // expected when `fails` is false
    bool fails;
  };
  // The rule behind the rows: a value without data reads as "" whatever its type; with data,
  // REG_SZ and REG_EXPAND_SZ are read and the other types here throw. Text ends at the first NUL,
  // so the five units "ab\0cd" give "ab". A single byte is no whole unit and gives "".
  // REG_EXPAND_SZ comes back with its %TEMP% unexpanded.
  const Case cases[] = {
      {L"sz", REG_SZ, WideBytes(L"http://a.example/"), L"http://a.example/", false},
      {L"sz japanese", REG_SZ, WideBytes(L"表示"), L"表示", false},
      {L"sz nul inside", REG_SZ, WideBytes(std::wstring(L"ab\0cd", 5)), L"ab", false},
      {L"sz only nul", REG_SZ, WideBytes(L""), L"", false},
      {L"sz no data", REG_SZ, "", L"", false},
      {L"sz half a unit", REG_SZ, "a", L"", false},
      {L"expand sz", REG_EXPAND_SZ, WideBytes(L"%TEMP%\\x"), L"%TEMP%\\x", false},
      {L"none without data", REG_NONE, "", L"", false},
      {L"binary without data", REG_BINARY, "", L"", false},
      {L"dword", REG_DWORD, dword, L"", true},
      {L"qword", REG_QWORD, qword, L"", true},
      {L"binary", REG_BINARY, "abc", L"", true},
      {L"multi sz", REG_MULTI_SZ, WideBytes(std::wstring(L"a\0b\0", 4)), L"", true},
      {L"none with data", REG_NONE, "abc", L"", true},
  };
  for (const Case& c : cases) RegSet(HKEY_CURRENT_USER, kScratch, Utf8(c.name), RegValue::Raw(c.type, c.data));

  SystemRegistry registry;  // one object for all: its buffer is reused
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  for (const Case& c : cases) {
    // The marker tells a throw from a returned "": when ReadString throws, the assignment never
    // happens and the marker stays.
    std::wstring text = L"marker";
    const std::wstring error = RegistryErrorMessage([&] { text = registry.ReadString(c.name); });
    if (c.fails) {
      EXPECT_EQ(error, FormatText(text::kErrorWrongDataType, c.name)) << Utf8(c.name);
      EXPECT_EQ(text, L"marker") << Utf8(c.name);
    } else {
      EXPECT_EQ(error, L"") << Utf8(c.name);
      EXPECT_EQ(text, c.text) << Utf8(c.name);
    }
  }
  // A missing value is not an error; it reads the same as an empty one.
  EXPECT_EQ(registry.ReadString(L"missing"), L"");
}

// A string stored without its terminating NUL (or ending in half a unit) ends
// at the end of its data, however much of an earlier, longer value the kept
// buffer still holds beyond it. Wine's query hands out string data of whole
// units with a NUL added (and counted) when it has none; data that ends in
// half a unit it hands out as stored: the odd sizes are the rows that reach
// the cut at the end of the data there.
TEST_F(SystemRegistryTest, ReadStringEndsAtTheEndOfDataWithoutATerminator) {
  struct Case {
    const wchar_t* name;
    std::string data;
    std::wstring text;
  };
  // Half a unit at the end is dropped: "abc" without a NUL is 6 bytes, one more makes 7, and 7 / 2
  // leaves 3 whole units. The last row has 512 units, 1024 bytes, which fill the first buffer and
  // leave no room in it for a terminator.
  const Case cases[] = {
      {L"no nul", WideBytes(L"abc", false), L"abc"},
      {L"no nul, odd size", WideBytes(L"abc", false) + "d", L"abc"},
      {L"nul, odd size", WideBytes(L"abc") + "d", L"abc"},
      {L"one unit and a half", WideBytes(L"z", false) + "w", L"z"},
      {L"one unit", WideBytes(L"z", false), L"z"},
      {L"surrogate pair, no nul", WideBytes(kEmoji, false), kEmoji},
      {L"the first buffer full, no nul", WideBytes(std::wstring(512, L'q'), false), std::wstring(512, L'q')},
  };
  // Longer than the short rows, so its units lie beyond their data, yet with its NUL it takes 401
  // units and fits the first buffer without making it grow.
  const std::wstring filler(400, L'F');
  RegSet(HKEY_CURRENT_USER, kScratch, "filler", RegValue::WideString(filler));
  for (const Case& c : cases) RegSet(HKEY_CURRENT_USER, kScratch, Utf8(c.name), RegValue::Raw(REG_SZ, c.data));

  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  for (const Case& c : cases) {
    ASSERT_EQ(registry.ReadString(L"filler"), filler);  // the buffer is full of "F" again
    // A read that searched for a NUL past the data would return "abc" followed by the filler's
    // "F"s.
    EXPECT_EQ(registry.ReadString(c.name), c.text) << Utf8(c.name);
  }
}

TEST_F(SystemRegistryTest, ReadStringTakesValuesOfAnyLengthAndReusesItsBuffer) {
  std::wstring megabyte;
  // The loop stops at 524288 units, which is 1 MiB of data. The repeating alphabet makes a shifted
  // or repeated piece visible, which a single repeated letter would not.
  for (int i = 0; megabyte.size() < 512 * 1024; ++i) megabyte += static_cast<wchar_t>(L'a' + i % 26);
  // In code page 932 this character takes two bytes, the second equal to a backslash. In UTF-16 it
  // is one unit, so the text is 700 units long and exceeds the first buffer.
  std::wstring hyo;
  for (int i = 0; i < 700; ++i) hyo += L"表";
  struct Case {
    const wchar_t* name;
    std::wstring text;
  };
  // The first buffer holds 512 units, its terminator included.
  const Case cases[] = {
      {L"short", L"a"},
      {L"511", std::wstring(511, L'x')},
      {L"512", std::wstring(512, L'y')},
      {L"513", std::wstring(513, L'z')},
      {L"double-byte", hyo},
      {L"megabyte", megabyte},
      {L"short again", L"b"},
  };
  for (const Case& c : cases) RegSet(HKEY_CURRENT_USER, kScratch, Utf8(c.name), RegValue::WideString(c.text));
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  // The order matters. "511" needs 512 units with its NUL and just fits, "512" needs 513 and does
  // not. "short again" comes last, so that one letter is read while the buffer still holds the
  // megabyte.
  for (const Case& c : cases) {
    const std::wstring text = registry.ReadString(c.name);
    EXPECT_EQ(text.size(), c.text.size()) << Utf8(c.name);
    // EXPECT_TRUE on the comparison keeps a failure from printing the whole megabyte; the size
    // check above gives the useful detail.
    EXPECT_TRUE(text == c.text) << Utf8(c.name);
  }
}

TEST_F(SystemRegistryTest, ReadStringFollowsAValueThatGrewSinceTheLastRead) {
  RegSet(HKEY_CURRENT_USER, kScratch, "url1", RegValue::WideString(L"short"));
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  ASSERT_EQ(registry.ReadString(L"url1"), L"short");

  const std::wstring grown(300000, L'g');
  // The value changes behind the object's back while its key stays open, so a length remembered
  // from the first read, 5 units, would be wrong for the second.
  RegSet(HKEY_CURRENT_USER, kScratch, "url1", RegValue::WideString(grown));
  const std::wstring text = registry.ReadString(L"url1");
  EXPECT_EQ(text.size(), grown.size());
  EXPECT_TRUE(text == grown);

  // Now the value shrinks, and the end must come from the new data, not from the 300000 units read
  // before.
  RegSet(HKEY_CURRENT_USER, kScratch, "url1", RegValue::WideString(L"short again"));
  EXPECT_EQ(registry.ReadString(L"url1"), L"short again");
}

TEST_F(SystemRegistryTest, WriteStringStoresTextAndOneNulAsRegSz) {
  // "url2" starts as a number to show that writing a string replaces the type along with the data.
  RegSet(HKEY_CURRENT_USER, kScratch, "url2", RegValue::Dword(7));
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  registry.WriteString(L"url1", L"http://a.example/");
  registry.WriteString(L"url2", L"表示");  // replacing a number
  registry.WriteString(L"url3", L"");
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "url1"), RegValue::WideString(L"http://a.example/"));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "url2"), RegValue::WideString(L"表示"));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "url3"), RegValue::WideString(L""));

  registry.CloseKey();
  EXPECT_EQ(RegistryErrorMessage([&] { registry.WriteString(L"url4", L"x"); }),
            FormatText(text::kErrorCannotSetValue, L"url4"));
  // The failed write must leave nothing behind; std::nullopt is the helper's answer for a value
  // that does not exist.
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "url4"), std::nullopt);
}

// History entries the code page 932 cannot hold go both ways unchanged, unit
// for unit, and two that differ only in such a character stay two.
TEST_F(SystemRegistryTest, EntriesOutsideTheCodePageAreReadAndWrittenExactly) {
  // The last two entries differ in one Korean character. Code page 932 has neither, so a
  // conversion through it would make both the same text.
  const std::wstring entries[] = {kAccented, kKorean, kEmoji, kLoneSurrogate, L"http://\uD55C.example/",
                                  L"http://\uAD6D.example/"};
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const std::wstring stored = L"stored" + std::to_wstring(i);
    const std::wstring written = L"written" + std::to_wstring(i);
    RegSet(HKEY_CURRENT_USER, kScratch, Utf8(stored), RegValue::WideString(entries[i]));
    const std::wstring read = registry.ReadString(stored);
    // Comparing bytes keeps the check exact for the lone surrogate, without converting it to
    // another encoding.
    EXPECT_EQ(WideBytes(read), WideBytes(entries[i])) << i;
    // Writes back what was read, not the original entry, so a loss in either direction shows in
    // the stored value.
    registry.WriteString(written, read);
    EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, Utf8(written)), RegValue::WideString(entries[i])) << i;
  }
  EXPECT_NE(registry.ReadString(L"stored4"), registry.ReadString(L"stored5"));
}

TEST_F(SystemRegistryTest, BinaryValuesGoBothWaysAndOtherTypesAreErrors) {
  const Bytes data = {0x00, 0xFF, 0x10, 0x00, 0x7F};
  SystemRegistry registry;
  EXPECT_EQ(RegistryErrorMessage([&] { registry.WriteBinary(L"bin", data); }),
            FormatText(text::kErrorCannotSetValue, L"bin"));  // no key open
  EXPECT_EQ(registry.ReadBinary(L"bin"), std::nullopt);
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  registry.WriteBinary(L"bin", data);
  registry.WriteBinary(L"empty", {});
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "bin"), RegValue::Binary(data));
  EXPECT_EQ(registry.ReadBinary(L"bin"), data);
  EXPECT_EQ(registry.ReadBinary(L"empty"), Bytes{});

  const Bytes large(5000, 0xAB);  // more than the first buffer holds
  registry.WriteBinary(L"large", large);
  EXPECT_EQ(registry.ReadBinary(L"large"), large);

  RegSetString(HKEY_CURRENT_USER, kScratch, "text", "abc");
  RegSet(HKEY_CURRENT_USER, kScratch, "number", RegValue::Dword(1));
  for (const wchar_t* name : {L"text", L"number"}) {
    EXPECT_EQ(RegistryErrorMessage([&] { registry.ReadBinary(name); }), FormatText(text::kErrorWrongDataType, name))
        << Utf8(name);
  }
  EXPECT_EQ(registry.ReadBinary(L"missing"), std::nullopt);
}

TEST_F(SystemRegistryTest, ValueNamesListsTheOpenKeysValuesInTheRegistrysOrder) {
  SystemRegistry registry;
  EXPECT_TRUE(registry.ValueNames().empty());  // no key open
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_TRUE(registry.ValueNames().empty());
  // Longer than MAX_PATH, so a name buffer of that size would not hold it; the registry allows
  // value names of up to 16383 characters.
  const std::wstring long_name(300, L'n');
  for (const std::wstring& name : {std::wstring(L"url1"), std::wstring(L"url2"), long_name, kKorean}) {
    registry.WriteString(name, L"x");
  }
  RegCreateKey(HKEY_CURRENT_USER, Sub("subkey"));  // not a value
  // Windows promises no particular order of enumeration, so the order is compared with the
  // helper's own listing, and the sorted copy below checks the names themselves.
  EXPECT_EQ(Utf8(registry.ValueNames()), RegValueNames(HKEY_CURRENT_USER, kScratch));
  std::vector<std::wstring> sorted = registry.ValueNames();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::wstring>{kKorean, long_name, L"url1", L"url2"}));
}

TEST_F(SystemRegistryTest, DeleteKeyRemovesEveryDepthAndReportsAMissingKey) {
  const std::string tree = Sub("tree");
  for (const char* path : {"a\\b\\c", "a\\d", "e"}) RegSetString(HKEY_CURRENT_USER, tree + "\\" + path, "v", "x");
  // Removing a subkey renumbers those after it, so a loop that counted its index up while deleting
  // would skip every second one. Thirty siblings would expose that.
  for (int i = 0; i < 30; ++i) RegCreateKey(HKEY_CURRENT_USER, tree + "\\many\\k" + std::to_string(i));
  RegSetString(HKEY_CURRENT_USER, tree, "url1", "a");
  RegSetString(HKEY_CURRENT_USER, kScratch, "sibling", "stays");

  SystemRegistry registry;
  EXPECT_TRUE(registry.DeleteKey(kFromRoot + L"\\tree"));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, tree));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "sibling"), RegValue::String("stays"));
  // The second call finds nothing to remove and says so by returning false.
  EXPECT_FALSE(registry.DeleteKey(kFromRoot + L"\\tree"));
}

TEST_F(SystemRegistryTest, DeleteKeyCountsARelativePathFromTheOpenKeyAndRefusesAnEmptyOne) {
  RegCreateKey(HKEY_CURRENT_USER, Sub("x\\y"));
  RegCreateKey(HKEY_CURRENT_USER, Sub("keep"));
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  // An empty path would mean the open key itself, and a lone backslash the root. Deleting either
  // would take "keep" along, so both are refused.
  EXPECT_FALSE(registry.DeleteKey(L""));
  EXPECT_FALSE(registry.DeleteKey(L"\\"));
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Sub("keep")));
  EXPECT_TRUE(registry.DeleteKey(L"x"));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Sub("x")));
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Sub("keep")));
}

TEST_F(SystemRegistryTest, DeleteValueReportsWhetherAValueWentAway) {
  RegSetString(HKEY_CURRENT_USER, kScratch, "kestro", "x");
  SystemRegistry registry;
  // The value exists at this point, so false can only come from having no key open.
  EXPECT_FALSE(registry.DeleteValue(L"kestro"));  // no key open
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_TRUE(registry.DeleteValue(L"kestro"));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kScratch, "kestro"), std::nullopt);
  EXPECT_FALSE(registry.DeleteValue(L"kestro"));
}

// A key that is there but cannot be opened with full access is an error
// naming it, for reading and for writing; a missing one is not.
TEST_F(SystemRegistryTest, AKeyThatCannotBeOpenedIsAnErrorNamingIt) {
  const std::string denied = Sub("denied");
  const std::wstring path = kFromRoot + L"\\denied";
  RegSetString(HKEY_CURRENT_USER, denied, "url1", "kept");
  RegSetAccess(HKEY_CURRENT_USER, denied, kReadOnlyKey);
  SystemRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kFromRoot, false));
  EXPECT_EQ(RegistryErrorMessage([&] { registry.OpenKey(path, false); }),
            FormatText(text::kErrorCannotGetData, KeyName(path)));
  EXPECT_EQ(registry.ValueNames(), std::vector<std::wstring>{});  // no key open
  EXPECT_EQ(RegistryErrorMessage([&] { registry.OpenKey(path, true); }),
            FormatText(text::kErrorCannotSetValue, KeyName(path)));
  EXPECT_FALSE(registry.OpenKey(kFromRoot + L"\\missing", false));

  // The store: nothing read, nothing written.
  SystemRegistryFactory factory;
  NumberedHistoryStore store(factory, path);
  VectorSink sink;
  sink.entries = {L"shown"};
  HistoryStamp stamp;
  EXPECT_EQ(RegistryErrorMessage([&] { store.Load(sink, stamp); }), FormatText(text::kErrorCannotGetData, KeyName(path)));
  EXPECT_EQ(sink.entries, std::vector<std::wstring>{L"shown"});
  for (const std::vector<std::wstring>& list : {std::vector<std::wstring>{}, std::vector<std::wstring>{L"new"}}) {
    EXPECT_EQ(RegistryErrorMessage([&] { store.Save(list); }), FormatText(text::kErrorCannotSetValue, KeyName(path)))
        << list.size();
  }
  RegSetAccess(HKEY_CURRENT_USER, denied, kOpenKey);
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, denied, "url1"), RegValue::WideString(L"kept"));
}

}  // namespace
}  // namespace kestrove::win
