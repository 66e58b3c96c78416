// Writing the list back to the registry and reloading it, through the real
// buttons, checked value by value with exact types and bytes.
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Urls = std::vector<std::string>;
namespace id = ui::id;

class RegistryTest : public KestroveTest {};

TEST_F(RegistryTest, WriteReplacesTheWholeHistoryByTheList) {
  Urls history;
  for (int i = 1; i <= 25; ++i) history.push_back("http://site" + std::to_string(i) + ".example/");
  SeedHistory(history);
  RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "other", "kept?");
  RegSetString(HKEY_CURRENT_USER, std::string(kTypedUrlsKey) + "\\sub\\deeper", "x", "y");

  MainForm form = StartAndWaitForMain();
  ASSERT_EQ(form.Urls(), history);
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  ASSERT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
  form.ClickButton(id::kWriteButton);

  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  const Urls written(history.begin() + 1, history.end());  // 24 entries: url1 .. url24
  EXPECT_EQ(form.Urls(), written);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues(written));
  EXPECT_EQ(RegSubkeys(HKEY_CURRENT_USER, kTypedUrlsKey), Urls{});
}

TEST_F(RegistryTest, WriteStoresEachEntryAsAnExactString) {
  SeedHistory({"http://a.example/"});
  RegSet(HKEY_CURRENT_USER, kTypedUrlsKey, "url2", RegValue::String("%TEMP%\\x.html", REG_EXPAND_SZ, false));
  MainForm form = StartAndWaitForMain();
  const std::string japanese = Utf8(L"http://例え.jp/表示/ソ");  // trail bytes 0x5C among them
  form.SetEditText(japanese);
  form.ClickButton(id::kAddButton);
  form.ClickButton(id::kWriteButton);

  ASSERT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  // Every value REG_SZ, its text followed by exactly one terminating zero; the
  // REG_EXPAND_SZ value comes back as a plain string with its text unexpanded.
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kTypedUrlsKey, "url1"), RegValue::String("http://a.example/"));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kTypedUrlsKey, "url2"), RegValue::String("%TEMP%\\x.html"));
  EXPECT_EQ(RegGet(HKEY_CURRENT_USER, kTypedUrlsKey, "url3"), RegValue::String(japanese));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).size(), 3u);
}

TEST_F(RegistryTest, WritingAnEmptyListLeavesTheKeyPresentAndEmpty) {
  SeedHistory({"http://a.example/", "http://b.example/"});
  MainForm form = StartAndWaitForMain();
  form.ClickButton(id::kClearButton);
  form.ClickButton(id::kWriteButton);

  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
  EXPECT_TRUE(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey).empty());
}

TEST_F(RegistryTest, ReloadReadsTheHistoryAgainAndClearsTheMarker) {
  SeedHistory({"http://a.example/"});
  MainForm form = StartAndWaitForMain();
  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  ASSERT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));

  // Changed behind the program's back: the reload shows the registry's list.
  SeedHistory({"http://x.example/", "http://y.example/", "http://x.example/"});
  form.ClickButton(id::kReloadButton);
  EXPECT_EQ(form.Urls(), (Urls{"http://x.example/", "http://y.example/"}));
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));

  // With the key gone, a reload keeps the edited list and still clears the marker.
  form.SetEditText("http://edited.example/");
  form.ClickButton(id::kAddButton);
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
  form.ClickButton(id::kReloadButton);
  EXPECT_EQ(form.Urls(), (Urls{"http://x.example/", "http://y.example/", "http://edited.example/"}));
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
}

}  // namespace
}  // namespace kestrove::e2e
