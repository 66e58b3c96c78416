// The command line for scripts and the silent run through the real kestro.exe,
// its standard output and error redirected to files: what each switch writes
// to the registry and the files, its exit status, what it writes to the two
// streams, and that no window of the program's class ever appears.
#include <map>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "stores/history_kinds.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

constexpr char kRunMruKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
constexpr char kDesktopKey[] = "Software\\Microsoft\\Terminal Server Client\\Default";
constexpr char kDriveKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Map Network Drive MRU";

using Values = std::map<std::string, RegValue>;

struct Ended {
  DWORD status;
  std::string out, error;  // the bytes written to each stream
  bool window_seen;        // a window of the main window's class, shown or not
};

std::string Japanese(const text::Text& text) { return Utf8FromCp932(text.japanese); }

struct WindowSearch {
  DWORD pid;
  const char* cls;
  HWND found;
};

// A top-level window of that process and class, shown or not.
BOOL CALLBACK FindWindowOfClass(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.pid || ClassOf(window) != search.cls) return TRUE;
  search.found = window;
  return FALSE;
}

HWND WindowOfClass(DWORD pid, const char* cls) {
  WindowSearch search{pid, cls, nullptr};
  EnumWindows(&FindWindowOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class CommandLineTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, "kestro");
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    SeedHistory({"http://a.example/"});
    RegDeleteKeyTree(HKEY_CURRENT_USER, kRunMruKey);
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "a", RegValue::String("notepad\\1"));
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "b", RegValue::String("cmd /k \\\\Server01\\1"));
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "MRUList", RegValue::String("ba"));
    RegSet(HKEY_CURRENT_USER, kRunMruKey, "other", RegValue::String("kept"));
    RegDeleteKeyTree(HKEY_CURRENT_USER, kDesktopKey);
    RegSet(HKEY_CURRENT_USER, kDesktopKey, "MRU0", RegValue::String("server01.example"));
    RegSet(HKEY_CURRENT_USER, kDesktopKey, "MRU1", RegValue::String("10.0.0.2"));
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
    RegDeleteValueIfAny(HKEY_CURRENT_USER, kRunKey, "kestro");
  }

  // Runs the copy with `args`, its standard output and error going to files,
  // watching for a window of its class until it ends.
  Ended Run(const std::string& args) {
    const std::string out_path = dir_->File("out.txt");
    const std::string error_path = dir_->File("error.txt");
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE out = CreateFileW(Utf16(out_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE error = CreateFileW(Utf16(error_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE) FailWin32("creating the output files");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = error;
    std::wstring command_line = L"\"" + Utf16(ExePath()) + L"\" " + Utf16(args);
    PROCESS_INFORMATION process{};
    // A start that Wine fails before the program runs is tried again, as
    // the driver's App does.
    for (int tries = 1;; ++tries) {
      if (CreateProcessW(Utf16(ExePath()).c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         Utf16(ExeFolder()).c_str(), &startup, &process)) {
        break;
      }
      if (GetLastError() != ERROR_INTERNAL_ERROR || tries == 3) FailWin32("starting " + args);
      Sleep(100);
    }
    CloseHandle(out);
    CloseHandle(error);
    Ended ended{};
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process.hProcess, 5) == WAIT_TIMEOUT) {
      if (!ended.window_seen) ended.window_seen = WindowOfClass(process.dwProcessId, ui::kMainWindowClass);
      if (GetTickCount() - start > kTimeoutMs) {
        TerminateProcess(process.hProcess, 255);
        WaitForSingleObject(process.hProcess, kTimeoutMs);
        ADD_FAILURE() << "'" << args << "' still running after " << kTimeoutMs << " ms";
        break;
      }
    }
    GetExitCodeProcess(process.hProcess, &ended.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ended.out = ReadFileBytes(out_path).value_or("(no file)");
    ended.error = ReadFileBytes(error_path).value_or("(no file)");
    return ended;
  }

  std::string Ini() const { return dir_->File("kestro.ini"); }
};

TEST_F(CommandLineTest, ClearEmptiesTheNamedHistoriesAndWritesNothingElse) {
  const Ended ended = Run("/clear run REMOTEDESKTOP");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_FALSE(ended.window_seen);
  const std::string written = Japanese(text::kStatusRegistryWritten);
  EXPECT_EQ(ended.out, "Run: " + written + "\r\nRemoteDesktop: " + written + "\r\n");
  EXPECT_EQ(ended.error, "");
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey),
            (Values{{"MRUList", RegValue::String("")}, {"other", RegValue::String("kept")}}));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kDesktopKey), Values{});
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), HistoryValues({"http://a.example/"}));
  EXPECT_FALSE(FileExists(Ini()));
  EXPECT_FALSE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView).has_value());
  EXPECT_FALSE(RegGet(HKEY_CURRENT_USER, kRunKey, "kestro").has_value());

  const Ended all = Run("/clear all");
  EXPECT_EQ(all.status, 0u);
  EXPECT_FALSE(all.window_seen);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), Values{});
}

TEST_F(CommandLineTest, RemoveListSaveAndOpen) {
  Ended ended = Run("/remove Run server01");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_EQ(ended.out, "Run: " + Japanese(text::kStatusRegistryWritten) + "\r\n");
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey),
            (Values{{"a", RegValue::String("notepad\\1")},
                    {"MRUList", RegValue::String("a")},
                    {"other", RegValue::String("kept")}}));

  RegSet(HKEY_CURRENT_USER, kDesktopKey, "MRU1", RegValue::String("two\r\nlines"));
  ended = Run("/list RemoteDesktop");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_EQ(ended.out, "server01.example\r\ntwo lines\r\n");
  EXPECT_EQ(ended.error, "");
  EXPECT_FALSE(ended.window_seen);

  const std::string list = dir_->File("my list.ul");
  ended = Run("/save remotedesktop \"" + list + "\"");
  EXPECT_EQ(ended.status, 2u);  // a list file cannot hold a line break
  EXPECT_FALSE(FileExists(list));
  EXPECT_NE(ended.error.find("RemoteDesktop: "), std::string::npos) << ended.error;
  RegSet(HKEY_CURRENT_USER, kDesktopKey, "MRU1", RegValue::String("10.0.0.2"));
  ended = Run("/save remotedesktop \"" + list + "\"");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_EQ(ReadFileBytes(list), std::string("[URLs]\r\nurl1=server01.example\r\nurl2=10.0.0.2\r\n"));

  ended = Run("/open NetworkDrive \"" + list + "\"");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_FALSE(ended.window_seen);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kDriveKey),
            (Values{{"a", RegValue::String("server01.example")},
                    {"b", RegValue::String("10.0.0.2")},
                    {"MRUList", RegValue::String("ab")}}));
}

TEST_F(CommandLineTest, ExitStatusesOfAWrongCommandLineAndOfAFailure) {
  const Values run = RegValues(HKEY_CURRENT_USER, kRunMruKey);
  Ended ended = Run("/clear Run Nowhere");
  EXPECT_EQ(ended.status, 1u);
  EXPECT_EQ(ended.out, "");
  EXPECT_EQ(ended.error.rfind(Utf8FromCp932("'Nowhere' ") , 0), 0u) << ended.error;
  EXPECT_NE(ended.error.find(Japanese(text::kScriptUsage).substr(0, 9)), std::string::npos);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey), run);
  EXPECT_FALSE(ended.window_seen);

  RegSet(HKEY_CURRENT_USER, kRunMruKey, "b", RegValue::Dword(7));
  ended = Run("/remove Run notepad");
  EXPECT_EQ(ended.status, 2u);
  EXPECT_EQ(ended.error, "Run: 'b' " + Japanese(text::kErrorWrongDataType).substr(5) + ".\r\n");
  EXPECT_FALSE(ended.window_seen);

  ended = Run("/?");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_NE(ended.out.find("InternetExplorer, Explorer, Run"), std::string::npos) << ended.out;
  EXPECT_FALSE(ended.window_seen);
}

// Every history's option on: each is emptied, the autostart value and the
// settings file are written, and no window appears.
TEST_F(CommandLineTest, ASilentRunWithEveryOptionOnShowsNoWindow) {
  std::string ini = "[Option]\r\n";
  for (const HistoryKind& kind : HistoryKinds()) ini += "StartUp" + Utf8(kind.view_name) + "=-1\r\n";
  WriteFileBytes(Ini(), ini);
  const Ended ended = Run("/s");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_FALSE(ended.window_seen);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), Values{});
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey),
            (Values{{"MRUList", RegValue::String("")}, {"other", RegValue::String("kept")}}));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kDesktopKey), Values{});
  EXPECT_EQ(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView),
            RegValue::String("\"" + ExeFolder() + "\\kestro.exe\" /s"));
  EXPECT_EQ(ReadFileBytes(Ini()), ini);
}

// A choice that is no truth value, on any history, stops the silent run before
// anything is emptied: the window opens with the error, as at an ordinary
// start, on that history.
TEST_F(CommandLineTest, ASilentRunMeetsAChoiceThatIsNoTruthValueAsAStartDoes) {
  WriteFileBytes(Ini(), "[Option]\r\nStartUp=-1\r\nStartUpRun=garbage\r\n");
  const Values browser = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);
  const Values run = RegValues(HKEY_CURRENT_USER, kRunMruKey);
  Start("/s");
  HWND box = app().WaitForMessageBox();
  EXPECT_EQ(ReadMessageBox(box).text, "'garbage' " + Japanese(text::kErrorNotBoolean).substr(5) + ".");
  AnswerMessageBox(box, IDOK);
  MainForm form(app().WaitForWindow(ui::kMainWindowClass));
  BringToFront(form.Hwnd());
  EXPECT_TRUE(app().Running());
  EXPECT_EQ(form.Caption(), Japanese(text::kCaption) + Japanese(text::kCaptionRun));
  EXPECT_EQ(form.Urls(), (std::vector<std::string>{"cmd /k \\\\Server01", "notepad"}));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), browser);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kRunMruKey), run);
}

// With no standard output of its own, the program writes to the console of
// the program that started it.
TEST_F(CommandLineTest, WithoutRedirectionItWritesToTheParentsConsole) {
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << GetLastError();
  HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  App& listing = Start("/list RemoteDesktop");
  EXPECT_EQ(listing.WaitForExit(), 0u);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info)) << GetLastError();
  std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
  std::vector<std::string> rows;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
    std::string text = Utf8(row.substr(0, read));
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  CloseHandle(screen);
  FreeConsole();
  EXPECT_EQ(rows, (std::vector<std::string>{"server01.example", "10.0.0.2", ""}));
}

// Started with no console and no standard output, "/?" shows the usage in a
// box, the only box of the command line.
TEST_F(CommandLineTest, TheUsageWithNoConsoleIsABox) {
  FreeConsole();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;  // none: null handles
  std::wstring command_line = L"\"" + Utf16(ExePath()) + L"\" /?";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(Utf16(ExePath()).c_str(), command_line.data(), nullptr, nullptr, FALSE,
                             DETACHED_PROCESS, nullptr, Utf16(ExeFolder()).c_str(), &startup, &process))
      << GetLastError();
  HWND box = nullptr;
  WaitUntil(
      [&] {
        box = WindowOfClass(process.dwProcessId, "#32770");
        return box && IsWindowVisible(box);
      },
      "the usage box");
  const MessageBoxInfo info = ReadMessageBox(box);
  EXPECT_EQ(info.caption, Japanese(text::kApplicationTitle));
  EXPECT_NE(info.text.find("InternetExplorer, Explorer, Run"), std::string::npos) << info.text;
  EXPECT_FALSE(info.has_icon);
  AnswerMessageBox(box, IDOK);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, kTimeoutMs), WAIT_OBJECT_0);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  EXPECT_EQ(status, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace kestrove::e2e
