// Entries far longer than any address, on every road that brings one into the
// window: the start on either history, Reload, and Add of a typed entry. The
// window must come up with the entry whole and the program keep running.
#include <windows.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;


// Lengths the program was seen to die at (56,000 and 70,000, not 58,000), the
// ends of 15- and 16-bit lengths, and far beyond.
constexpr std::size_t kLengths[] = {1, 32767, 56000, 58000, 65535, 70000, 200000};

// `length` characters: "http://" and then "q"s, or the start of "http://".
std::string LongEntry(std::size_t length) {
  std::string entry = "http://";
  if (length > entry.size()) entry.append(length - entry.size(), 'q');
  return entry.substr(0, std::max<std::size_t>(length, 1));
}

std::string Read() { return Utf8FromCp932(text::kStatusRegistryRead.japanese); }

// The address box holds exactly `expected`; a failure names the entries'
// lengths, not their hundred thousand characters.
void ExpectList(const MainForm& form, const std::vector<std::string>& expected) {
  const std::vector<std::string> urls = form.Urls();
  if (urls == expected) return;
  std::string lengths;
  for (const std::string& url : urls) lengths += " " + std::to_string(url.size());
  ADD_FAILURE() << "the list differs: " << urls.size() << " entries of" << lengths << " characters";
}

class LongEntryTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedPathsKey);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedPathsKey);
  }

  // The window comes up on the history with `entry` in it, and stays up.
  MainForm ExpectStartsWith(const std::string& entry) {
    MainForm form = StartAndWaitForMain();
    form.WaitForStatus(Read());
    ExpectList(form, {entry, "http://after.example/"});
    EXPECT_TRUE(app().Running());
    return form;
  }
};

// Runs `check` for every length, each case to its end: a program that dies
// on one length fails that case only.
template <class Check>
void ForEachLength(const Check& check) {
  for (std::size_t length : kLengths) {
    SCOPED_TRACE("entry of " + std::to_string(length) + " characters");
    try {
      check(LongEntry(length));
    } catch (const DriverError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST_F(LongEntryTest, StartOnTheBrowsersHistoryThenReload) {
  ForEachLength([&](const std::string& entry) {
    SeedHistory({entry, "http://after.example/"});
    const MainForm form = ExpectStartsWith(entry);
    form.ClickButton(id::kReloadButton);
    ExpectList(form, {entry, "http://after.example/"});
    EXPECT_EQ(form.Status(), Read());
    EXPECT_TRUE(app().Running());
  });
}

TEST_F(LongEntryTest, StartOnExplorersHistory) {
  WriteFileBytes(dir_->File("kestro.ini"), "[Option]\r\nStartUp=0\r\nView=Explorer\r\n");
  ForEachLength([&](const std::string& entry) {
    RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedPathsKey);
    RegSetString(HKEY_CURRENT_USER, kTypedPathsKey, "url1", entry);
    RegSetString(HKEY_CURRENT_USER, kTypedPathsKey, "url2", "http://after.example/");
    ExpectStartsWith(entry);
  });
}

TEST_F(LongEntryTest, AddATypedEntry) {
  ForEachLength([&](const std::string& entry) {
    SeedHistory({"http://before.example/"});
    const MainForm form = StartAndWaitForMain();
    form.WaitForStatus(Read());
    form.SetEditText(entry);
    form.ClickButton(id::kAddButton);
    ExpectList(form, {"http://before.example/", entry});
    EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaptionChanged.japanese));
    // Added again, it is a repeat: dropped, and reported.
    form.SetEditText(entry);
    form.ClickButton(id::kAddButton);
    ExpectList(form, {"http://before.example/", entry});
    EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusRepeatDropped.japanese));
    EXPECT_TRUE(app().Running());
  });
}

}  // namespace
}  // namespace kestrove::e2e
