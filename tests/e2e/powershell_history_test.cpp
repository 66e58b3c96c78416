// PowerShell's command history in the window: a seeded file shown through the
// View menu, edited and written, compared byte for byte; PowerShell appending
// meanwhile (the test appends); PowerShell's lock held by the test; the notice
// while a process named powershell.exe runs; deleting every entry that
// contains the typed text, here and on the browser's history; the log-on
// option clearing this history; the English window.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "adapters/system_history_files.h"
#include "core/names.h"
#include "core/texts.h"
#include "kestro_test.h"
#include "other_code_page.h"
#include "stores/history_lock_name.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;
namespace id = ui::id;

std::string Ja(const text::Text& t) { return Utf8FromCp932(t.japanese); }

// Where the program looks: the known folder, through the program's own
// adapter (its path is checked against Wine's prefix below).
std::wstring HistoryPathW() {
  return win::SystemHistoryFiles().RoamingAppData() + L"\\" + name::kPowerShellHistoryFile;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

// The history file with these bytes, its folders made.
void SeedHistoryFile(const std::string& path, const std::string& bytes) {
  const std::string folder = path.substr(0, path.rfind('\\'));
  for (std::size_t at = folder.find("\\Microsoft"); at != std::string::npos; at = folder.find('\\', at + 1)) {
    CreateDirectoryW(Wide(folder.substr(0, at)).c_str(), nullptr);
  }
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  WriteFileBytes(path, bytes);
}

// No history file, and none of the folders made for it.
void RemoveHistoryFile(const std::string& path) {
  DeleteFileW(Wide(path).c_str());
  DeleteFileW(Wide(path + ".kst").c_str());
  std::string folder = path.substr(0, path.rfind('\\'));
  for (int up = 0; up < 3; ++up) {
    RemoveDirectoryW(Wide(folder).c_str());  // fails while anything else is in it
    folder.erase(folder.rfind('\\'));
  }
}

// The lock PowerShell's sessions write the file under, held by a thread of
// the test (a mutex belongs to the thread that took it) until released.
class HeldHistoryLock {
 public:
  HeldHistoryLock() {
    const std::wstring name = HistoryLockName(win::SystemHistoryFiles().LowerCase(HistoryPathW()));
    taken_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    holder_ = std::thread([this, name] {
      const HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
      SetEvent(taken_);
      WaitForSingleObject(release_, INFINITE);
      ReleaseMutex(mutex);
      CloseHandle(mutex);
    });
    WaitForSingleObject(taken_, INFINITE);
  }
  ~HeldHistoryLock() {
    Release();
    CloseHandle(taken_);
    CloseHandle(release_);
  }
  void Release() {
    SetEvent(release_);
    if (holder_.joinable()) holder_.join();
  }
  // Released from its thread after `ms`, while the test goes on.
  void ReleaseAfter(DWORD ms) {
    std::thread([this, ms] {
      Sleep(ms);
      SetEvent(release_);
    }).detach();
  }

 private:
  HANDLE taken_, release_;
  std::thread holder_;
};

class PowerShellHistoryTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    path_ = Utf8(HistoryPathW());
    ASSERT_TRUE(path_.starts_with("C:\\users\\") &&
                path_.ends_with("\\AppData\\Roaming\\Microsoft\\Windows\\PowerShell\\PSReadLine\\ConsoleHost_history.txt"))
        << path_;
    RemoveHistoryFile(path_);
    ASSERT_FALSE(FileExists(path_));
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RemoveHistoryFile(path_);
  }

  void Seed(const std::string& bytes) { SeedHistoryFile(path_, bytes); }
  bool MessageBoxShown() const { return app_->FindTopWindow("#32770") != nullptr; }
  std::string HistoryRow() const { return ReadFileBytes(path_).value_or("(no file)"); }

  MainForm ShowPowerShell() {
    const MainForm form = StartAndWaitForMain();
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), 'P');
    form.WaitForCaption(Ja(text::kCaption) + " (PowerShell)");
    return form;
  }
  // Edit > Delete all matching, answered `answer`; the question's text.
  std::string DeleteMatching(const MainForm& form, const std::string& typed, int answer) {
    form.SetEditText(typed);
    PressKey(form.Hwnd(), 'E', {VK_MENU});
    PressKey(form.Hwnd(), 'M');
    const HWND box = app().WaitForMessageBox();
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, Ja(text::kApplicationTitle));
    EXPECT_EQ(info.buttons.size(), 2u);
    EXPECT_FALSE(info.has_icon);
    EXPECT_TRUE(GetWindowLongW(Control(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON) << "No is the default button";
    // No is answered with Enter, which the default button takes.
    if (answer == IDNO) {
      PressKey(box, VK_RETURN);
    } else {
      AnswerMessageBox(box, answer);
    }
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, "the question to close");
    Sync(form.Hwnd());
    return info.text;
  }

  std::string path_;
};

const std::string kSeeded =
    "\xEF\xBB\xBF"
    "cd \\\r\n"
    "hunter2\r\n"
    "Get-ChildItem`\n  -Recurse\r\n"
    "cd \xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF\n"  // LF alone, Japanese
    "echo \xFF\xFE\r\n"                          // not UTF-8
    "hunter2\r\n"
    "cd \\\r\n";

TEST_F(PowerShellHistoryTest, ASeededFileIsEditedInPlaceByteForByte) {
  Seed(kSeeded);
  const MainForm form = ShowPowerShell();
  EXPECT_EQ(form.Urls(), (Texts{"cd \\", "hunter2", Utf8(L"echo \uFFFD\uFFFD"), Utf8(L"cd \u30C7\u30B9\u30AF"),
                                Utf8(L"Get-ChildItem\u00B6  -Recurse")}));
  EXPECT_EQ(form.Status(), Ja(text::kStatusHistoryFileRead));

  form.SelectUrl(1);  // hunter2
  form.ClickButton(id::kDeleteButton);
  form.SetEditText("Get-Date");
  form.ClickButton(id::kAddButton);
  // PowerShell runs a command meanwhile: kept at the end, with no question.
  WriteFileBytes(path_, kSeeded + "exit\r\n");
  form.ClickButton(id::kWriteButton);
  EXPECT_FALSE(MessageBoxShown());
  EXPECT_EQ(form.Status(), Ja(text::kStatusHistoryFileWritten));
  EXPECT_EQ(form.Caption(), Ja(text::kCaption) + " (PowerShell)");
  EXPECT_EQ(HistoryRow(),
            "\xEF\xBB\xBF"
            "cd \\\r\n"
            "Get-ChildItem`\n  -Recurse\r\n"
            "cd \xE3\x83\x87\xE3\x82\xB9\xE3\x82\xAF\n"
            "echo \xFF\xFE\r\n"
            "cd \\\r\n"
            "Get-Date\r\n"
            "exit\r\n");
  EXPECT_FALSE(FileExists(path_ + ".kst"));

  // Any other change asks the overwrite question; No writes nothing.
  WriteFileBytes(path_, "rewritten\r\n");
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  Click(form.Item(id::kWriteButton));
  const HWND box = app().WaitForMessageBox();
  EXPECT_EQ(ReadMessageBox(box).caption, Ja(text::kOverwriteQuestionCaption));
  AnswerMessageBox(box, IDNO);
  Sync(form.Hwnd());
  EXPECT_EQ(HistoryRow(), "rewritten\r\n");
}

TEST_F(PowerShellHistoryTest, AWriteWaitsForPowerShellsLockForASecond) {
  Seed("a\r\nb\r\n");
  const MainForm form = ShowPowerShell();
  form.SelectUrl(0);  // b
  form.ClickButton(id::kDeleteButton);
  {
    HeldHistoryLock lock;
    lock.ReleaseAfter(300);
    const DWORD start = GetTickCount();
    form.ClickButton(id::kWriteButton);
    EXPECT_GE(GetTickCount() - start, 250u) << "the write waited for the lock";
    EXPECT_EQ(form.Status(), Ja(text::kStatusHistoryFileWritten));
    EXPECT_EQ(HistoryRow(), "a\r\n");
  }
  form.SelectUrl(0);  // a
  form.ClickButton(id::kDeleteButton);
  HeldHistoryLock lock;
  const DWORD start = GetTickCount();
  Click(form.Item(id::kWriteButton));
  const HWND box = app().WaitForMessageBox();
  EXPECT_GE(GetTickCount() - start, 900u);
  const MessageBoxInfo info = ReadMessageBox(box);
  EXPECT_EQ(info.text, path_ + Utf8(L" に書き込めません."));
  EXPECT_TRUE(info.has_icon);
  AnswerMessageBox(box, IDOK);
  Sync(form.Hwnd());
  EXPECT_EQ(HistoryRow(), "a\r\n");
  EXPECT_EQ(form.Caption(), Ja(text::kCaptionChanged) + " (PowerShell)");
}

TEST_F(PowerShellHistoryTest, AWriteWhilePowerShellRunsSaysItRemembers) {
  Seed("a\r\n");
  // A program named powershell.exe that stays running: a copy of kestro.exe
  // in a folder of its own.
  const ScratchDir other;
  CopyFileTo(KestroExe(), other.File("powershell.exe"));
  const MainForm form = ShowPowerShell();
  {
    App powershell(other.File("powershell.exe"), "");
    powershell.WaitForWindow(ui::kMainWindowClass);
    form.ClickButton(id::kClearButton);
    form.ClickButton(id::kWriteButton);
    EXPECT_EQ(form.Status(), Ja(text::kStatusWrittenPowerShellOpen));
    EXPECT_EQ(HistoryRow(), "");
    powershell.Kill();
    powershell.WaitForExit();
  }
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(form.Status(), Ja(text::kStatusHistoryFileWritten));
}

TEST_F(PowerShellHistoryTest, DeletesEveryEntryContainingTheTextHereAndOnTheBrowsersHistory) {
  SeedHistory({"http://a.example/?TOKEN=1", "http://b.example/", "http://token.example/"});
  Seed("ls\r\nop --token x\r\npwd\r\n");
  const MainForm form = StartAndWaitForMain();
  EXPECT_EQ(DeleteMatching(form, "token", IDYES), Utf8(L"「token」を含む 2 件を消去しますか？"));
  EXPECT_EQ(form.Urls(), Texts{"http://b.example/"});
  EXPECT_EQ(form.Status(), Utf8(L"2 件を消去しました。"));
  EXPECT_EQ(form.Caption(), Ja(text::kCaptionChanged));
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({"http://b.example/"}));

  PressKey(form.Hwnd(), 'V', {VK_MENU});
  PressKey(form.Hwnd(), 'P');
  form.WaitForCaption(Ja(text::kCaption) + " (PowerShell)");
  EXPECT_EQ(DeleteMatching(form, "TOKEN", IDNO), Utf8(L"「TOKEN」を含む 1 件を消去しますか？"));
  EXPECT_EQ(form.Urls(), (Texts{"pwd", "op --token x", "ls"}));
  EXPECT_EQ(form.Caption(), Ja(text::kCaption) + " (PowerShell)");
  DeleteMatching(form, "TOKEN", IDYES);
  EXPECT_EQ(form.Urls(), (Texts{"pwd", "ls"}));
  EXPECT_EQ(HistoryRow(), "ls\r\nop --token x\r\npwd\r\n") << "nothing is written before the write";
  form.SetEditText("password");
  PressKey(form.Hwnd(), 'E', {VK_MENU});
  PressKey(form.Hwnd(), 'M');
  EXPECT_EQ(form.Status(), Utf8(L"「password」を含む項目はありません。"));
  EXPECT_FALSE(MessageBoxShown());
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(HistoryRow(), "ls\r\npwd\r\n");
}

TEST_F(PowerShellHistoryTest, TheLogOnOptionClearsItKeepingTheMark) {
  Seed("\xEF\xBB\xBF" "a\r\nb\r\n");
  SeedHistory({"http://kept.example/"});
  WriteFileBytes(dir_->File("kestro.ini"), "[Option]\r\nStartUpPowerShell=-1\r\n");
  Start("/s");
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(HistoryRow(), "\xEF\xBB\xBF");
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({"http://kept.example/"}));
}

class OtherCodePageEnglishPowerShellTest : public OtherCodePageFixture {
 protected:
  void TearDown() override {
    OtherCodePageFixture::TearDown();
    RemoveHistoryFile(path_);
  }
  const std::string path_ = Utf8(HistoryPathW());
};

TEST_F(OtherCodePageEnglishPowerShellTest, TheHistoryReadsInEnglish) {
  SeedHistoryFile(path_, "a\r\nb\r\n");
  const MainForm form = StartAndWaitForMain();
  PressKey(form.Hwnd(), 'V', {VK_MENU});
  PressKey(form.Hwnd(), 'P');
  form.WaitForCaption(Utf8(text::kCaption.english) + " (PowerShell)");
  EXPECT_EQ(form.Status(), Utf8(text::kStatusHistoryFileRead.english));
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  form.ClickButton(id::kWriteButton);
  EXPECT_EQ(form.Status(), Utf8(text::kStatusHistoryFileWritten.english));
  EXPECT_EQ(ReadFileBytes(path_), "a\r\n");
}

}  // namespace
}  // namespace kestrove::e2e
