// A computer removed from Remote Desktop's history through the real
// kestro.exe: its Servers subkey, its LocalDevices value and the address line
// of a hidden Default.rdp go, and every other trace stays byte for byte; by
// Delete and Write, by the silent run, and with a file that cannot be changed.
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;
using Values = std::map<std::string, RegValue>;
namespace id = ui::id;

constexpr char kClientKey[] = "Software\\Microsoft\\Terminal Server Client";
constexpr char kHistoryKey[] = "Software\\Microsoft\\Terminal Server Client\\Default";
constexpr char kServersKey[] = "Software\\Microsoft\\Terminal Server Client\\Servers";
constexpr char kDevicesKey[] = "Software\\Microsoft\\Terminal Server Client\\LocalDevices";

std::string Ja(const text::Text& t) { return Utf8FromCp932(t.japanese); }
std::string Server(const std::string& name) { return std::string(kServersKey) + "\\" + name; }

// As Remote Desktop Connection writes it: UTF-16 LE with its mark, CR LF.
const std::string kRdpFile = Utf16File(
    L"screen mode id:i:2\r\nfull address:s:HOST-A\r\nusername:s:DOMAIN\\me\r\nprompt for credentials:i:0\r\n");
const std::string kRdpFileEmptied =
    Utf16File(L"screen mode id:i:2\r\nfull address:s:\r\nusername:s:DOMAIN\\me\r\nprompt for credentials:i:0\r\n");

class RemoteDesktopTracesTest : public KestroveTest {
 protected:
  void SetUp() override {
    KestroveTest::SetUp();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kServersKey);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kDevicesKey);
  }
  void TearDown() override {
    KestroveTest::TearDown();
    RegDeleteKeyTree(HKEY_CURRENT_USER, kServersKey);
    RegDeleteKeyTree(HKEY_CURRENT_USER, kDevicesKey);
  }

  // host-a, 10.0.0.2:3390 and host-c.example listed; traces of host-a, of
  // host-c.example in other letters, and of old-host, never listed.
  void Seed() {
    RegCreateKey(HKEY_CURRENT_USER, kHistoryKey);
    RegSet(HKEY_CURRENT_USER, kHistoryKey, "MRU0", RegValue::String("host-a"));
    RegSet(HKEY_CURRENT_USER, kHistoryKey, "MRU1", RegValue::String("10.0.0.2:3390"));
    RegSet(HKEY_CURRENT_USER, kHistoryKey, "MRU2", RegValue::String("host-c.example"));
    RegSet(HKEY_CURRENT_USER, Server("host-a"), "UsernameHint", RegValue::String("DOMAIN\\me"));
    RegSet(HKEY_CURRENT_USER, Server("host-a"), "CertHash", RegValue::Binary({0xAB, 0xCD, 0xEF, 0x01}));
    RegSet(HKEY_CURRENT_USER, Server("host-a") + "\\Deeper", "Kept", RegValue::String("no longer"));
    RegSet(HKEY_CURRENT_USER, Server("HOST-C.example"), "UsernameHint", RegValue::String("other"));
    RegSet(HKEY_CURRENT_USER, Server("old-host"), "UsernameHint", RegValue::String("old"));
    RegSet(HKEY_CURRENT_USER, Server("old-host"), "CertHash", RegValue::Binary({1, 2, 3}));
    RegSet(HKEY_CURRENT_USER, kDevicesKey, "host-a", RegValue::Dword(0xD));
    RegSet(HKEY_CURRENT_USER, kDevicesKey, "HOST-C.EXAMPLE", RegValue::Dword(1));
    RegSet(HKEY_CURRENT_USER, kDevicesKey, "old-host", RegValue::Dword(3));
    RegSet(HKEY_CURRENT_USER, kDevicesKey, "host-a.other", RegValue::Dword(4));
    CreateFolder(DocumentsFolder());
    WriteFileBytes(RdpFile(), kRdpFile);
    ASSERT_TRUE(SetFileAttributesW(Utf16(RdpFile()).c_str(), FILE_ATTRIBUTE_HIDDEN));
  }
  std::string RdpFile() const { return DocumentsFolder() + "\\Default.rdp"; }
  bool RdpFileHidden() const {
    const DWORD attributes = GetFileAttributesW(Utf16(RdpFile()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
  }
  static Texts Sorted(Texts texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
  }
  static Texts ServerNames() { return Sorted(RegSubkeys(HKEY_CURRENT_USER, kServersKey)); }
  static Values Without(Values values, const std::string& name) {
    values.erase(name);
    return values;
  }

  // The Remote Desktop history shown, its first computer deleted, written.
  MainForm DeleteHostAAndWrite() {
    const MainForm form = StartAndWaitForMain();
    PressKey(form.Hwnd(), 'V', {VK_MENU});
    PressKey(form.Hwnd(), 'D');
    form.WaitForCaption(Ja(text::kCaption) + Ja(text::kCaptionRemoteDesktop));
    EXPECT_EQ(form.Urls(), (Texts{"host-a", "10.0.0.2:3390", "host-c.example"}));
    form.SelectUrl(0);
    form.ClickButton(id::kDeleteButton);
    form.ClickButton(id::kWriteButton);
    return form;
  }
};

TEST_F(RemoteDesktopTracesTest, ADeletedComputerTakesItsTracesAndLeavesEveryOther) {
  Seed();
  SeedHistory({"http://a.example/"});
  const Values urls = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);
  const Values host_c = RegValues(HKEY_CURRENT_USER, Server("HOST-C.example"));
  const Values old_host = RegValues(HKEY_CURRENT_USER, Server("old-host"));
  const Values devices = RegValues(HKEY_CURRENT_USER, kDevicesKey);

  const MainForm form = DeleteHostAAndWrite();
  EXPECT_EQ(form.Status(), Ja(text::kStatusRegistryWritten));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kHistoryKey),
            (Values{{"MRU0", RegValue::String("10.0.0.2:3390")}, {"MRU1", RegValue::String("host-c.example")}}));
  EXPECT_EQ(ServerNames(), (Texts{"HOST-C.example", "old-host"}));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, Server("HOST-C.example")), host_c);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, Server("old-host")), old_host);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kDevicesKey), Without(devices, "host-a"));
  EXPECT_EQ(ReadFileBytes(RdpFile()), kRdpFileEmptied);
  EXPECT_TRUE(RdpFileHidden());
  EXPECT_FALSE(FileExists(RdpFile() + ".kst"));
  EXPECT_EQ(Sorted(RegSubkeys(HKEY_CURRENT_USER, kClientKey)), (Texts{"Default", "LocalDevices", "Servers"}));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), urls);
  Close(form.Hwnd());
  EXPECT_EQ(app().WaitForExit(), 0u);
}

// The log-on option on this history only: every computer listed goes with
// its traces; old-host's, and the browser's history, stay.
TEST_F(RemoteDesktopTracesTest, TheSilentRunTakesEveryListedComputersTraces) {
  Seed();
  SeedHistory({"http://a.example/"});
  const Values urls = RegValues(HKEY_CURRENT_USER, kTypedUrlsKey);
  const Values old_host = RegValues(HKEY_CURRENT_USER, Server("old-host"));
  WriteFileBytes(dir_->File("kestro.ini"), "[Option]\r\nStartUp=0\r\nStartUpRemoteDesktop=-1\r\n");

  Start("/s");
  EXPECT_EQ(app().WaitForExit(), 0u);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kHistoryKey), Values{});
  EXPECT_EQ(ServerNames(), Texts{"old-host"});
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, Server("old-host")), old_host);
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kDevicesKey),
            (Values{{"old-host", RegValue::Dword(3)}, {"host-a.other", RegValue::Dword(4)}}));
  EXPECT_EQ(ReadFileBytes(RdpFile()), kRdpFileEmptied);
  EXPECT_TRUE(RdpFileHidden());
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kTypedUrlsKey), urls);
}

// Default.rdp is a folder: the write error names it, after the history and
// the registry's traces are written; the list keeps its changed marker.
TEST_F(RemoteDesktopTracesTest, AFileThatCannotBeChangedIsTheWriteErrorAfterTheHistory) {
  Seed();
  RemoveFile(RdpFile());
  CreateFolder(RdpFile());

  const MainForm form = DeleteHostAAndWrite();
  const HWND box = app().WaitForMessageBox();
  const MessageBoxInfo info = ReadMessageBox(box);
  std::string message = Ja(text::kErrorCannotWriteFile);
  message.replace(message.find("%s"), 2, RdpFile());
  EXPECT_EQ(info.text, message + ".");
  EXPECT_EQ(info.caption, Ja(text::kApplicationTitle));
  AnswerMessageBox(box, IDOK);
  WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, "the error box to close");
  EXPECT_EQ(form.Caption(), Ja(text::kCaptionChanged) + Ja(text::kCaptionRemoteDesktop));
  EXPECT_EQ(RegValues(HKEY_CURRENT_USER, kHistoryKey),
            (Values{{"MRU0", RegValue::String("10.0.0.2:3390")}, {"MRU1", RegValue::String("host-c.example")}}));
  EXPECT_EQ(ServerNames(), (Texts{"HOST-C.example", "old-host"}));
  EXPECT_FALSE(RegGet(HKEY_CURRENT_USER, kDevicesKey, "host-a").has_value());
  RemoveFolder(RdpFile());
}

}  // namespace
}  // namespace kestrove::e2e
