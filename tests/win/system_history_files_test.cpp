// The platform's side of a history kept in a file: the case mapping its lock
// is named by, reading, replacing whole with the file's attributes and its
// missing folders made, and the lock held by another thread.
#include "adapters/system_history_files.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/errors.h"
#include "stores/history_lock_name.h"
#include "support/files.h"
#include "support/text.h"

namespace kestrove::win {
namespace {

using namespace driver;

TEST(SystemHistoryFilesTest, LowersThePathAsTheInvariantCultureDoes) {
  SystemHistoryFiles files;
  EXPECT_EQ(files.LowerCase(L"C:\\Users\\ALICE\\AppData\\Roaming\\Microsoft\\Windows\\PowerShell\\PSReadLine\\"
                            L"ConsoleHost_history.txt"),
            L"c:\\users\\alice\\appdata\\roaming\\microsoft\\windows\\powershell\\psreadline\\consolehost_history.txt");
  EXPECT_EQ(files.LowerCase(L"C:\\Users\\\u00C9LODIE\\\u30C7\u30B9\u30AF"), L"c:\\users\\\u00E9lodie\\\u30C7\u30B9\u30AF");
  EXPECT_EQ(HistoryLockName(files.LowerCase(L"C:\\Users\\Alice\\AppData\\Roaming\\Microsoft\\Windows\\PowerShell\\"
                                            L"PSReadLine\\ConsoleHost_history.txt")),
            L"PSReadLineHistoryFile_966197553");
  EXPECT_FALSE(files.RoamingAppData().empty());
}

TEST(SystemHistoryFilesTest, ReplacesTheFileWholeKeepingItsAttributes) {
  const ScratchDir scratch;
  SystemHistoryFiles files;
  const std::wstring path = Utf16(scratch.File("made\\on\\the way\\history.txt"));
  EXPECT_FALSE(files.StampOf(path).has_value());
  EXPECT_EQ(files.OpenToRead(path), nullptr);

  // Missing folders are made; nothing is there before the commit.
  {
    const auto replacement = files.Replace(path);
    replacement->Write("a\r\n");
    EXPECT_FALSE(FileExists(Utf8(path)));
    replacement->Commit();
  }
  EXPECT_EQ(ReadFileBytes(Utf8(path)), "a\r\n");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const auto before = files.StampOf(path);
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(before->size, 3u);

  // A replacement dropped without its commit leaves the file and no copy.
  {
    const auto replacement = files.Replace(path);
    replacement->Write("dropped\r\n");
  }
  EXPECT_EQ(ReadFileBytes(Utf8(path)), "a\r\n");
  EXPECT_FALSE(FileExists(Utf8(path) + ".kst"));

  {
    const auto replacement = files.Replace(path);
    replacement->Write(std::string(3 << 20, 'x'));  // more than one buffer
    replacement->Write("\r\n");
    replacement->Commit();
  }
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  const auto source = files.OpenToRead(path);
  ASSERT_NE(source, nullptr);
  std::string read(4 << 20, '\0');
  std::size_t got = 0;
  for (std::size_t n; (n = source->Read(read.data() + got, read.size() - got)) > 0;) got += n;
  EXPECT_EQ(got, (3u << 20) + 2);
  EXPECT_EQ(files.StampOf(path)->size, (3u << 20) + 2);
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SystemHistoryFilesTest, ALockHeldByAnotherThreadIsWaitedForThenRefused) {
  SystemHistoryFiles files;
  const std::wstring name = L"KestroveTestLock_" + std::to_wstring(GetCurrentProcessId());
  const HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    SetEvent(taken);
    WaitForSingleObject(release, INFINITE);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  });
  WaitForSingleObject(taken, INFINITE);
  const DWORD start = GetTickCount();
  EXPECT_EQ(files.Lock(name, 300), nullptr);
  EXPECT_GE(GetTickCount() - start, 250u);
  SetEvent(release);
  holder.join();
  EXPECT_NE(files.Lock(name, 300), nullptr);
  CloseHandle(taken);
  CloseHandle(release);
}

}  // namespace
}  // namespace kestrove::win
