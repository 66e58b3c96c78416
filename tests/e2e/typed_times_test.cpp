// The browser's typed-address times beside the history, through the real
// window and a silent run, checked value by value with exact types and bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
using Values = std::map<std::string, RegValue>;
namespace id = ui::id;


// FILETIMEs as stored, least significant byte first; every byte distinct.
const RegValue kT1 = RegValue::Binary({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0xD9, 0x01});
const RegValue kT2 = RegValue::Binary({0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0xDA, 0x01});
const RegValue kT3 = RegValue::Binary({0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0xDB, 0x01});

const Urls kHistory = {"http://a.example/", Utf8(L"http://b.example/表示"), "http://c.example/"};

std::uint64_t SystemTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

std::uint64_t Filetime(const RegValue& value) {
  std::uint64_t time = 0;
  for (std::size_t i = 0; i < value.data.size(); ++i) time |= static_cast<std::uint64_t>(value.data[i]) << (8 * i);
  return time;
}

// The times key is no more left behind for the other tests than the history is.
class TypedTimesTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
  }

  static void SeedTimes(const Values& times) {
    for (const auto& [name, value] : times) RegSet(HKEY_CURRENT_USER, kTypedUrlsTimeKey, name, value);
  }
};

TEST_F(TypedTimesTest, DeletingAnEntryMovesTheTimesWithTheEntries) {
  SeedHistory(kHistory);
  SeedTimes({{"url1", kT1}, {"url2", kT2}, {"url3", kT3}});
  MainForm form = StartAndWaitForMain();
  ASSERT_EQ(form.Urls(), kHistory);

  form.SelectUrl(1);
  form.ClickButton(id::kDeleteButton);
  ASSERT_EQ(form.Urls(), (Urls{kHistory[0], kHistory[2]}));
  form.ClickButton(id::kWriteButton);

  ASSERT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({kHistory[0], kHistory[2]}));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey), (Values{{"url1", kT1}, {"url2", kT3}}));

  // An address added by the user gets the time of the write; the others keep theirs.
  form.SetEditText("http://d.example/");
  form.ClickButton(id::kAddButton);
  const std::uint64_t before = SystemTime();
  form.ClickButton(id::kWriteButton);
  ASSERT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  const std::uint64_t after = SystemTime();
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey),
            HistoryValues({kHistory[0], kHistory[2], "http://d.example/"}));
  Values times = RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times["url1"], kT1);
  EXPECT_EQ(times["url2"], kT3);
  EXPECT_EQ(times["url3"].type, static_cast<DWORD>(REG_BINARY));
  ASSERT_EQ(times["url3"].data.size(), 8u);
  EXPECT_GE(Filetime(times["url3"]), before);
  EXPECT_LE(Filetime(times["url3"]), after);
}

TEST_F(TypedTimesTest, SilentRunLeavesBothKeysPresentAndEmpty) {
  SeedHistory(kHistory);
  SeedTimes({{"url1", kT1}, {"url2", kT2}, {"url3", kT3}});
  Start("/s");
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
  EXPECT_TRUE(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsTimeKey));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsTimeKey), Values{});
}

// A browser that keeps no times: neither a write from the window nor a silent
// run creates the key.
TEST_F(TypedTimesTest, WithoutTheTimesKeyAWriteCreatesNone) {
  SeedHistory(kHistory);
  {
    MainForm form = StartAndWaitForMain();
    form.SetEditText("http://d.example/");
    form.ClickButton(id::kAddButton);
    form.ClickButton(id::kWriteButton);
    ASSERT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
    EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey),
              HistoryValues({kHistory[0], kHistory[1], kHistory[2], "http://d.example/"}));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsTimeKey));
  }
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsTimeKey);  // whatever the window did
  Start("/s");
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_TRUE(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsTimeKey));
}

}  // namespace
}  // namespace kestrove::e2e
