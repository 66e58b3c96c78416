// PowerShell's command history through the main window's commands: its file
// read and written in place, what PowerShell appends meanwhile, its lock, its
// sentences; and deleting every entry that contains the typed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/command_fixture.h"
#include "fakes/history_files_fake.h"
#include "list/matching_entries.h"
#include "list/entry_list.h"
#include "stores/command_history_store.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

const HistoryRow kPowerShell = *HistoryNamed(L"PowerShell");

std::wstring Japanese(const text::Text& text) { return FromCp932(text.japanese); }

class PowerShellHistory : public fake::CommandFixture {
 protected:
  PowerShellHistory() {
    env.files = &files;
    env.powershell_running = [this] { return powershell_running; };
  }

  // Shows PowerShell's history, as the View menu does, on a fresh start.
  void Show() {
    commands.Start();
    commands.SwitchHistory(kPowerShell);
  }
  // The list after a user's Delete of `entry`.
  void Delete(const std::wstring& entry) {
    const auto at = std::find(form.items.begin(), form.items.end(), entry);
    ASSERT_NE(at, form.items.end()) << "not listed";
    form.item_index = static_cast<int>(at - form.items.begin());
    commands.DeleteSelected();
  }

  const std::wstring path =
      L"C:\\Users\\Alice\\AppData\\Roaming\\Microsoft\\Windows\\PowerShell\\PSReadLine\\ConsoleHost_history.txt";
  fake::HistoryFiles files;
  bool powershell_running = false;
};

TEST_F(PowerShellHistory, ReadsTheFileMostRecentFirstAndWritesBackOnlyTheChange) {
  files.Put(path, "\xEF\xBB\xBF" "cd \\\r\nhunter2\r\nls`\n-r\ncd \\\r\nhunter2\r\ngit status\r\n");
  Show();
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"git status", L"hunter2", L"cd \\", L"ls\u00B6-r"}));
  EXPECT_EQ(form.status, Japanese(text::kStatusHistoryFileRead));
  EXPECT_EQ(form.caption, Japanese(text::kCaption) + L" (PowerShell)");

  Delete(L"hunter2");
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(files.files[path], "\xEF\xBB\xBF" "cd \\\r\nls`\n-r\ncd \\\r\ngit status\r\n");
  EXPECT_EQ(form.status, Japanese(text::kStatusHistoryFileWritten));
  EXPECT_EQ(form.caption, Japanese(text::kCaption) + L" (PowerShell)");
  EXPECT_EQ(form.overwrite_questions, 0);
  // Under PowerShell's own lock, named for the path in lower case.
  ASSERT_EQ(files.locks_taken.size(), 1u);
  EXPECT_EQ(files.locks_taken[0], L"PSReadLineHistoryFile_966197553");
  EXPECT_EQ(files.lock_waits, std::vector<unsigned>{1000});
}

TEST_F(PowerShellHistory, NoFileIsAnEmptyHistoryAndAnEmptyListWritesNone) {
  form.items = {L"left from before"};
  Show();
  EXPECT_TRUE(form.items.empty());
  EXPECT_EQ(form.status, Japanese(text::kStatusHistoryFileRead));
  EXPECT_TRUE(commands.Write());
  EXPECT_TRUE(files.files.empty());
  form.edit_text = L"Get-Date";
  AddEntry(form);
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(files.files[path], "Get-Date\r\n");
}

TEST_F(PowerShellHistory, KeepsWhatPowerShellAppendedWithoutAsking) {
  files.Put(path, "a\r\nsecret\r\n");
  Show();
  Delete(L"secret");
  files.Put(path, "a\r\nsecret\r\nb\r\n");  // PowerShell ran "b" meanwhile
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(form.overwrite_questions, 0);
  EXPECT_EQ(files.files[path], "a\r\nb\r\n");
  // The next write after PowerShell appended again asks nothing either.
  files.Put(path, files.files[path] + "c\r\n");
  commands.ClearAll();
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(form.overwrite_questions, 0);
  EXPECT_EQ(files.files[path], "b\r\nc\r\n");
}

TEST_F(PowerShellHistory, AsksBeforeOverwritingAnyOtherChange) {
  files.Put(path, "a\r\nb\r\n");
  Show();
  Delete(L"a");
  files.Put(path, "z\r\nb\r\n");
  form.overwrite = false;
  EXPECT_FALSE(commands.Write());
  EXPECT_EQ(form.overwrite_questions, 1);
  EXPECT_EQ(files.files[path], "z\r\nb\r\n");
  form.overwrite = true;
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(files.files[path], "b\r\n");
}

TEST_F(PowerShellHistory, AHeldLockFailsTheWriteAndChangesNothing) {
  files.Put(path, "a\r\nb\r\n");
  Show();
  Delete(L"a");
  files.held_locks.insert(L"PSReadLineHistoryFile_966197553");
  try {
    commands.Write();
    FAIL() << "no error";
  } catch (const HistoryFileError& error) {
    EXPECT_EQ(error.Message(), path + L" に書き込めません");
  }
  EXPECT_EQ(files.files[path], "a\r\nb\r\n");
  EXPECT_TRUE(IsMarkedChanged(form));
  // Released, the same list is written without a question.
  files.held_locks.clear();
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(files.files[path], "b\r\n");
  EXPECT_EQ(form.overwrite_questions, 0);
}

TEST_F(PowerShellHistory, SaysThatOpenPowerShellWindowsRemember) {
  files.Put(path, "a\r\n");
  Show();
  powershell_running = true;
  commands.ClearAll();
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(form.status, Japanese(text::kStatusWrittenPowerShellOpen));
  EXPECT_EQ(files.files[path], "");
  // Only on this history.
  commands.SwitchHistory(fake::kBrowser);
  commands.Write();
  EXPECT_EQ(form.status, Japanese(text::kStatusRegistryWritten));
}

TEST_F(PowerShellHistory, TheLogOnOptionClearsItInASilentRun) {
  files.Put(path, "\xEF\xBB\xBF" "a\r\nb\r\n");
  profiles.data.files[L"C:\\Kestrove\\kestro.ini"] = {{L"Option", {{L"StartUpPowerShell", L"-1"}}}};
  arguments = {L"/s"};
  commands.Start();
  EXPECT_EQ(files.files[path], "\xEF\xBB\xBF");
  EXPECT_TRUE(form.activation_bound);
}

TEST_F(PowerShellHistory, AHistoryTooLargeForMemoryIsAnErrorThatChangesNothing) {
  files.Put(path, "a\r\nb\r\n");
  Show();
  Delete(L"a");
  files.out_of_memory = true;
  const std::wstring too_large = path + L" は大きすぎて読み込めません";
  try {
    commands.Write();
    FAIL() << "no error";
  } catch (const HistoryFileError& error) {
    EXPECT_EQ(error.Message(), too_large);
  }
  EXPECT_EQ(files.files[path], "a\r\nb\r\n");
  EXPECT_EQ(form.items, std::vector<std::wstring>{L"b"});
  try {
    commands.Reload();
    FAIL() << "no error";
  } catch (const HistoryFileError& error) {
    EXPECT_EQ(error.Message(), too_large);
  }
  EXPECT_EQ(form.items, std::vector<std::wstring>{L"b"});
}

TEST_F(PowerShellHistory, AFileThatCannotBeReplacedStaysAsItWas) {
  files.Put(path, "a\r\nb\r\n");
  Show();
  Delete(L"a");
  files.refuse_replace = true;
  EXPECT_THROW(commands.Write(), HistoryFileError);
  EXPECT_EQ(files.files[path], "a\r\nb\r\n");
  EXPECT_TRUE(IsMarkedChanged(form));
}

// The store's stamp: unchanged while the file only grew after a closed
// record; changed otherwise.
TEST(CommandHistoryStamp, ChangesWithAnythingButAnAppend) {
  struct Case {
    const char* name;
    std::optional<std::string> at_read, now;  // nothing: no file
    bool changed;
  };
  const Case cases[] = {
      {"appended", "a\r\n", "a\r\nb\r\n", false},
      {"written again with the same bytes", "a\r\n", "a\r\n", false},
      {"begun where there was none", std::nullopt, "ps\r\n", false},
      {"still none", std::nullopt, std::nullopt, false},
      {"rewritten", "a\r\n", "z\r\n", true},
      {"cut", "a\r\nb\r\n", "a\r\n", true},
      {"emptied", "a\r\n", "", true},
      {"deleted", "a\r\n", std::nullopt, true},
      {"appended to a last record without its line end", "a\r\nb", "a\r\nbc\r\n", true},
  };
  for (const Case& c : cases) {
    fake::HistoryFiles files;
    const std::wstring path = L"C:\\h.txt";
    if (c.at_read) files.Put(path, *c.at_read);
    CommandHistoryStore store(files, path);
    VectorSink sink;
    HistoryStamp stamp;
    ASSERT_TRUE(store.Load(sink, stamp)) << c.name;
    if (c.now) {
      files.Put(path, *c.now);
    } else {
      files.files.erase(path);
    }
    EXPECT_EQ(store.Stamp() != stamp, c.changed) << c.name;
  }
}

class DeleteMatching : public PowerShellHistory {};

TEST_F(DeleteMatching, CountsAsksAndRemovesEveryEntryContainingTheText) {
  struct Case {
    const char* name;
    std::wstring typed;
    bool yes;
    std::vector<std::wstring> left;
    std::wstring question;  // none when empty
    std::wstring status;
  };
  const std::vector<std::wstring> list = {L"Set-Secret TOKEN=1", L"ls", L"echo token", L"$Token", L"\u00C9T\u00C9"};
  const Case cases[] = {
      {"letter case ignored", L"token", true, {L"ls", L"\u00C9T\u00C9"},
       L"「token」を含む 3 件を消去しますか？", L"3 件を消去しました。"},
      {"Latin-1 letters too", L"\u00E9t", true, {L"Set-Secret TOKEN=1", L"ls", L"echo token", L"$Token"},
       L"「\u00E9t」を含む 1 件を消去しますか？", L"1 件を消去しました。"},
      {"No changes nothing", L"token", false, list, L"「token」を含む 3 件を消去しますか？", L"before"},
      {"none", L"password", true, list, L"", L"「password」を含む項目はありません。"},
      {"empty text does nothing", L"", true, list, L"", L"before"},
  };
  for (const Case& c : cases) {
    form.Reset();
    form.items = list;
    form.edit_text = c.typed;
    form.status = L"before";
    form.yes = c.yes;
    commands.DeleteMatching();
    EXPECT_EQ(form.items, c.left) << c.name;
    EXPECT_EQ(form.status, c.status) << c.name;
    EXPECT_EQ(form.yes_no_questions,
              c.question.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.question})
        << c.name;
    const bool removed = c.left != list;
    EXPECT_EQ(IsMarkedChanged(form), removed) << c.name;
    EXPECT_EQ(form.edit_text, removed ? L"" : c.typed) << c.name;
  }
}

TEST_F(DeleteMatching, WritesNothingUntilTheUserWrites) {
  files.Put(path, "a\r\nop --token x\r\nb\r\nop --token x\r\n");
  Show();
  form.edit_text = L"TOKEN";
  form.yes = true;
  commands.DeleteMatching();
  EXPECT_EQ(form.items, (std::vector<std::wstring>{L"b", L"a"}));
  EXPECT_EQ(files.files[path], "a\r\nop --token x\r\nb\r\nop --token x\r\n");
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(files.files[path], "a\r\nb\r\n");
}

}  // namespace
}  // namespace kestrove
