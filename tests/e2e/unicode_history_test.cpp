// History entries that code page 932 cannot hold, on a code-page-932 system:
// kept exactly from the registry to the box and back. Everything is set and
// read through the wide functions.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;
using Urls = std::vector<std::string>;  // UTF-8

std::map<std::string, RegValue> WideHistoryValues(const Urls& urls) {
  std::map<std::string, RegValue> values;
  for (std::size_t i = 0; i < urls.size(); ++i) values["url" + std::to_string(i + 1)] = RegValue::String(urls[i]);
  return values;
}

class UnicodeHistoryTest : public KestroveTest {};

TEST_F(UnicodeHistoryTest, EntriesOutsideTheCodePageSurviveAWriteBack) {
  const Urls history = {
      Utf8(L"file:///C:/Users/José/notes.txt"),  // a best-fit letter would name another file
      Utf8(L"http://한국.example/"),
      Utf8(L"http://example.com/\U0001F600"),     // a surrogate pair
      Utf8(L"http://한.example/"),                 // these two differ only in a character
      Utf8(L"http://국.example/"),                 // that the code page cannot hold
  };
  SeedHistory(history);
  const MainForm form = StartAndWaitForMain();
  HWND combo = form.Item(id::kAddressBox);
  HWND status = form.Item(id::kStatusBar);

  EXPECT_EQ(ComboItems(combo), history);
  EXPECT_EQ(StatusText(status), Utf8FromCp932(text::kStatusRegistryRead.japanese));

  form.SetEditText("http://added.example/");
  form.ClickButton(id::kAddButton);
  form.ClickButton(id::kWriteButton);
  ASSERT_EQ(StatusText(status), Utf8FromCp932(text::kStatusRegistryWritten.japanese));

  Urls written = history;
  written.push_back("http://added.example/");
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), WideHistoryValues(written));
  EXPECT_EQ(ComboItems(combo), written);
}

}  // namespace
}  // namespace kestrove::e2e
