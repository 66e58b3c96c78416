// The typed-address times through SystemRegistry, on a scratch key under
// HKEY_CURRENT_USER: the times read for one history, written for an edited
// list, checked value by value with their types and exact bytes.
#include "stores/typed_url_times.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "win/registry.h"
#include "win_test_support.h"

namespace kestrove::win {
namespace {

using namespace wintest;
using Items = std::vector<std::wstring>;

constexpr wchar_t kParent[] = L"Software\\KestroveTest";
constexpr wchar_t kKey[] = L"Software\\KestroveTest\\TypedURLsTime";

// FILETIMEs as stored: 8 bytes, least significant first, every byte distinct
// so that a byte out of place shows.
const std::string kT1("\x11\x12\x13\x14\x15\x16\xD9\x01", 8);
const std::string kT2("\x21\x22\x23\x24\x25\x26\xDA\x01", 8);
const std::string kT3("\x31\x32\x33\x34\x35\x36\xDB\x01", 8);
const std::string kT4("\x41\x42\x43\x44\x45\x46\xDC\x01", 8);
constexpr std::uint64_t kNow = 0x01DD'5678'9ABC'DEF0;
const std::string kNowBytes("\xF0\xDE\xBC\x9A\x78\x56\xDD\x01", 8);

// A value as stored, printed readably when a check fails.
struct Stored {
  DWORD type = REG_NONE;
  std::string data;
  bool operator==(const Stored&) const = default;
};
void PrintTo(const Stored& value, std::ostream* out) {
  *out << "type " << value.type << ",";
  const char* const digits = "0123456789abcdef";
  for (const char byte : value.data) *out << ' ' << digits[(byte >> 4) & 0xF] << digits[byte & 0xF];
}
using Values = std::map<std::wstring, Stored>;

Stored Time(const std::string& bytes) { return {REG_BINARY, bytes}; }
Stored Now() { return Time(kNowBytes); }
Stored Raw(DWORD type, const std::string& data) { return {type, data}; }
Stored Sz(const std::wstring& text) { return {REG_SZ, WideBytes(text)}; }

void Seed(const Values& values) {
  CreateKey(HKEY_CURRENT_USER, kKey);
  for (const auto& [name, value] : values) SetRawValue(HKEY_CURRENT_USER, kKey, name, value.type, value.data);
}

// Every value of the key by name as stored, with its type and bytes.
Values Contents() {
  Values values;
  for (const std::wstring& name : ReadKeyContents(HKEY_CURRENT_USER, kKey).values) {
    const RawValue value = ReadRawValue(HKEY_CURRENT_USER, kKey, name);
    EXPECT_TRUE(value.found) << Ansi(name);
    values[name] = {value.type, value.data};
  }
  return values;
}

class TypedUrlTimesOnWindows : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DeleteScratchKey(HKEY_CURRENT_USER, kParent)); }
  void TearDown() override { DeleteScratchKey(HKEY_CURRENT_USER, kParent); }

  SystemRegistryFactory factory_;
  TypedUrlTimeStore store_{factory_, std::wstring(L"\\") + kKey};
};

struct Case {
  const char* what;
  Values before;    // the key as the browser left it
  Items history;    // the entries read with it, in the history's order
  Items written;    // the list written back
  Values after;     // the whole key afterwards
};

TEST_F(TypedUrlTimesOnWindows, WriteGivesEachEntryItsTimeFromTheRead) {
  const Case cases[] = {
      {"the second entry deleted: the third's time moves up, url3 goes",
       {{L"url1", Time(kT1)}, {L"url2", Time(kT2)}, {L"url3", Time(kT3)}},
       {L"a", L"b", L"c"},
       {L"a", L"c"},
       {{L"url1", Time(kT1)}, {L"url2", Time(kT3)}}},
      {"entries reordered and one added: the new one gets the time of the write",
       {{L"url1", Time(kT1)}, {L"url2", Time(kT2)}},
       {L"a", L"b"},
       {L"new", L"b", L"a"},
       {{L"url1", Now()}, {L"url2", Time(kT2)}, {L"url3", Time(kT1)}}},
      {"a repeated entry keeps the time of its first occurrence",
       {{L"url1", Time(kT1)}, {L"url2", Time(kT2)}, {L"url3", Time(kT3)}},
       {L"a", L"b", L"a"},
       {L"b", L"a"},
       {{L"url1", Time(kT2)}, {L"url2", Time(kT1)}}},
      {"entries beyond the last time value get the time of the write",
       {{L"url1", Time(kT1)}},
       {L"a", L"b", L"c"},
       {L"c", L"b", L"a"},
       {{L"url1", Now()}, {L"url2", Now()}, {L"url3", Time(kT1)}}},
      {"values of the wrong type or size count as missing",
       {{L"url1", Raw(REG_BINARY, kT1.substr(0, 7))},
        {L"url2", Raw(REG_BINARY, kT2 + '\0')},
        {L"url3", Raw(REG_DWORD, kT3.substr(0, 4))},
        {L"url4", Raw(REG_QWORD, kT4)},
        {L"url5", Raw(REG_BINARY, "")},
        {L"url6", Time(kT1)}},
       {L"a", L"b", L"c", L"d", L"e", L"f"},
       {L"f", L"e", L"d", L"c", L"b", L"a"},
       {{L"url1", Time(kT1)}, {L"url2", Now()}, {L"url3", Now()}, {L"url4", Now()}, {L"url5", Now()},
        {L"url6", Now()}}},
      {"url<N> beyond the last entry deleted in any letter case; other values left alone",
       {{L"url1", Time(kT1)},
        {L"url2", Time(kT2)},
        {L"URL3", Time(kT3)},
        {L"Url10", Raw(REG_SZ, WideBytes(L"x"))},
        {L"url25", Raw(REG_DWORD, std::string("\x07\x00\x00\x00", 4))},
        {L"url0", Time(kT4)},
        {L"url02", Time(kT4)},
        {L"url", Time(kT4)},
        {L"url2x", Time(kT4)},
        {L"other", Sz(L"kept")},
        {L"", Sz(L"default")}},
       {L"a", L"b"},
       {L"b"},
       {{L"url1", Time(kT2)},
        {L"url0", Time(kT4)},
        {L"url02", Time(kT4)},
        {L"url", Time(kT4)},
        {L"url2x", Time(kT4)},
        {L"other", Sz(L"kept")},
        {L"", Sz(L"default")}}},
      {"an empty list leaves the key present and empty",
       {{L"url1", Time(kT1)}, {L"url2", Time(kT2)}},
       {L"a", L"b"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(DeleteScratchKey(HKEY_CURRENT_USER, kKey));
    Seed(c.before);
    const TypedUrlTimes times = store_.Read(c.history);
    EXPECT_TRUE(store_.Write(c.written, times, kNow));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(Contents(), c.after);
  }
}

// The times that Read gives back are the stored ones, by entry.
TEST_F(TypedUrlTimesOnWindows, ReadDecodesTheStoredTimes) {
  Seed({{L"url1", Time(kT1)}, {L"url2", Time(kT2)}, {L"url3", Raw(REG_DWORD, kT3.substr(0, 4))}});
  const TypedUrlTimes times = store_.Read({L"http://a.example/", L"表示", L"c"});
  EXPECT_EQ(times, (TypedUrlTimes{{L"http://a.example/", 0x01D9'1615'1413'1211}, {L"表示", 0x01DA'2625'2423'2221}}));
}

TEST_F(TypedUrlTimesOnWindows, WithoutTheKeyNothingIsReadOrCreated) {
  EXPECT_TRUE(store_.Read({L"a", L"b"}).empty());
  EXPECT_FALSE(store_.Write({L"a", L"b"}, {{L"a", 1}}, kNow));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kParent));
}

}  // namespace
}  // namespace kestrove::win
