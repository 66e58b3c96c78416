// The typed-address times through SystemRegistry, on a scratch key under
// HKEY_CURRENT_USER: the times read for one history, written for an edited
// list, checked value by value with their types and exact bytes.
#include "stores/typed_url_times.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/registry.h"
#include "support/text.h"
#include "adapters/registry.h"

namespace kestrove::win {
namespace {

using namespace driver;
using Items = std::vector<std::wstring>;

constexpr char kParent[] = "Software\\KestroveTest";
constexpr char kKey[] = "Software\\KestroveTest\\TypedURLsTime";

// FILETIMEs as stored: 8 bytes, least significant first, every byte distinct
// so that a byte out of place shows.
const std::string kT1("\x11\x12\x13\x14\x15\x16\xD9\x01", 8);
const std::string kT2("\x21\x22\x23\x24\x25\x26\xDA\x01", 8);
const std::string kT3("\x31\x32\x33\x34\x35\x36\xDB\x01", 8);
const std::string kT4("\x41\x42\x43\x44\x45\x46\xDC\x01", 8);
constexpr std::uint64_t kNow = 0x01DD'5678'9ABC'DEF0;
const std::string kNowBytes("\xF0\xDE\xBC\x9A\x78\x56\xDD\x01", 8);

using Values = std::map<std::string, RegValue>;

RegValue Time(const std::string& bytes) { return RegValue::Raw(REG_BINARY, bytes); }
RegValue Now() { return Time(kNowBytes); }
RegValue Raw(DWORD type, const std::string& data) { return RegValue::Raw(type, data); }
RegValue Sz(const std::wstring& text) { return RegValue::WideString(text); }

void Seed(const Values& values) {
  RegCreateKey(HKEY_CURRENT_USER, kKey);
  for (const auto& [name, value] : values) RegSet(HKEY_CURRENT_USER, kKey, name, value);
}

// Every value of the key by name as stored, with its type and bytes.
Values Contents() { return RegValues(HKEY_CURRENT_USER, kKey); }

class TypedUrlTimesOnWindows : public testing::Test {
 protected:
  void SetUp() override { RegDeleteKeyTree(HKEY_CURRENT_USER, kParent); }
  void TearDown() override { RegDeleteKeyTree(HKEY_CURRENT_USER, kParent); }

  // The times of a history read in one batch.
  TypedUrlTimes Read(const Items& history) {
    TypedUrlTimes times;
    TypedUrlTimeReader(factory_, L"\\" + Utf16(kKey)).Read(history, times);
    return times;
  }

  SystemRegistryFactory factory_;
  TypedUrlTimeStore store_{factory_, L"\\" + Utf16(kKey)};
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
       {{"url1", Time(kT1)}, {"url2", Time(kT2)}, {"url3", Time(kT3)}},
       {L"a", L"b", L"c"},
       {L"a", L"c"},
       {{"url1", Time(kT1)}, {"url2", Time(kT3)}}},
      {"entries reordered and one added: the new one gets the time of the write",
       {{"url1", Time(kT1)}, {"url2", Time(kT2)}},
       {L"a", L"b"},
       {L"new", L"b", L"a"},
       {{"url1", Now()}, {"url2", Time(kT2)}, {"url3", Time(kT1)}}},
      {"a repeated entry keeps the time of its first occurrence",
       {{"url1", Time(kT1)}, {"url2", Time(kT2)}, {"url3", Time(kT3)}},
       {L"a", L"b", L"a"},
       {L"b", L"a"},
       {{"url1", Time(kT2)}, {"url2", Time(kT1)}}},
      {"entries beyond the last time value get the time of the write",
       {{"url1", Time(kT1)}},
       {L"a", L"b", L"c"},
       {L"c", L"b", L"a"},
       {{"url1", Now()}, {"url2", Now()}, {"url3", Time(kT1)}}},
      {"values of the wrong type or size count as missing",
       {{"url1", Raw(REG_BINARY, kT1.substr(0, 7))},
        {"url2", Raw(REG_BINARY, kT2 + '\0')},
        {"url3", Raw(REG_DWORD, kT3.substr(0, 4))},
        {"url4", Raw(REG_QWORD, kT4)},
        {"url5", Raw(REG_BINARY, "")},
        {"url6", Time(kT1)}},
       {L"a", L"b", L"c", L"d", L"e", L"f"},
       {L"f", L"e", L"d", L"c", L"b", L"a"},
       {{"url1", Time(kT1)}, {"url2", Now()}, {"url3", Now()}, {"url4", Now()}, {"url5", Now()},
        {"url6", Now()}}},
      {"url<N> beyond the last entry deleted in any letter case; other values left alone",
       {{"url1", Time(kT1)},
        {"url2", Time(kT2)},
        {"URL3", Time(kT3)},
        {"Url10", Sz(L"x")},
        {"url25", RegValue::Dword(7)},
        {"url0", Time(kT4)},
        {"url02", Time(kT4)},
        {"url", Time(kT4)},
        {"url2x", Time(kT4)},
        {"other", Sz(L"kept")},
        {"", Sz(L"default")}},
       {L"a", L"b"},
       {L"b"},
       {{"url1", Time(kT2)},
        {"url0", Time(kT4)},
        {"url02", Time(kT4)},
        {"url", Time(kT4)},
        {"url2x", Time(kT4)},
        {"other", Sz(L"kept")},
        {"", Sz(L"default")}}},
      {"an empty list leaves the key present and empty",
       {{"url1", Time(kT1)}, {"url2", Time(kT2)}},
       {L"a", L"b"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
    Seed(c.before);
    const TypedUrlTimes times = Read(c.history);
    EXPECT_TRUE(store_.Write(c.written, times, kNow));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(Contents(), c.after);
  }
}

// The times that Read gives back are the stored ones, by entry.
TEST_F(TypedUrlTimesOnWindows, ReadDecodesTheStoredTimes) {
  Seed({{"url1", Time(kT1)}, {"url2", Time(kT2)}, {"url3", Raw(REG_DWORD, kT3.substr(0, 4))}});
  const TypedUrlTimes times = Read({L"http://a.example/", L"表示", L"c"});
  EXPECT_EQ(times, (TypedUrlTimes{{L"http://a.example/", 0x01D9'1615'1413'1211}, {L"表示", 0x01DA'2625'2423'2221}}));
}

TEST_F(TypedUrlTimesOnWindows, WithoutTheKeyNothingIsReadOrCreated) {
  EXPECT_TRUE(Read({L"a", L"b"}).empty());
  EXPECT_FALSE(store_.Write({L"a", L"b"}, {{L"a", 1}}, kNow));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kKey));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kParent));
}

}  // namespace
}  // namespace kestrove::win
