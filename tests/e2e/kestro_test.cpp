/*
 * Each MainForm call looks its control up again from the one stored window handle, so a form is of
 * use only while the process that owns the window runs. The fixture sets up registry and folder
 * state before the program starts, and undoes the Documents change only after the program is gone.
 */
#include "kestro_test.h"

#include "stores/history_kinds.h"

namespace kestrove::e2e {
namespace {

constexpr char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr char kDocumentsValue[] = "Personal";

}  // namespace

std::string MainForm::Status() const { return StatusText(Item(ui::id::kStatusBar)); }

std::vector<std::string> MainForm::Urls() const { return ComboItems(Item(ui::id::kAddressBox)); }

std::string MainForm::EditText() const { return WindowText(Item(ui::id::kAddressBox)); }

int MainForm::Selection() const { return ComboSelection(Item(ui::id::kAddressBox)); }

bool MainForm::OptionChecked() const { return IsChecked(Item(ui::id::kClearAtLogOnBox)); }

void MainForm::SetEditText(const std::string& text) const { SetText(Item(ui::id::kAddressBox), text); }

void MainForm::SelectUrl(int index) const { SelectComboItem(Item(ui::id::kAddressBox), index); }

// Each poll leaves its reading in `last`, so that a timeout can report the text that stood there
// instead of the awaited one.
void MainForm::WaitForStatus(const std::string& status, DWORD timeout_ms) const {
  std::string last;
  try {
    WaitUntil([&] { return (last = Status()) == status; }, "the status line", timeout_ms);
  } catch (const DriverError&) {
    Fail("timed out waiting for the status line \"" + status + "\"; it reads \"" + last + "\"");
  }
}

void MainForm::WaitForCaption(const std::string& caption, DWORD timeout_ms) const {
  std::string last;
  try {
    WaitUntil([&] { return (last = Caption()) == caption; }, "the caption", timeout_ms);
  } catch (const DriverError&) {
    Fail("timed out waiting for the caption \"" + caption + "\"; it reads \"" + last + "\"");
  }
}

void KestroveTest::SetUp() {
  ASSERT_EQ(GetACP(), 932u) << "the tests need Wine's ANSI code page 932: run them with LANG=ja_JP.UTF-8";
  dir_ = std::make_unique<ScratchDir>();
  CopyFileTo(KestroExe(), ExePath());
  // Every history starts missing: each suite seeds what it reads.
  for (const HistoryKind& kind : HistoryKinds()) {
    if (!kind.key_path) continue;  // kept in a file: its suite removes it
    // For example, "\Software\X" becomes "Software\X". The narrowing below keeps one char per
    // wchar_t, which is right only for ASCII paths.
    const std::wstring path = std::wstring(kind.key_path).substr(1);  // without the leading "\"
    RegDeleteKeyTree(HKEY_CURRENT_USER, std::string(path.begin(), path.end()));
  }
  RegDeleteValueIfAny(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView);
  ASSERT_FALSE(RegGet(HKEY_LOCAL_MACHINE, kRunKey, "kestro", kProgramView).has_value());
  documents_ = RegGet(HKEY_CURRENT_USER, kShellFoldersKey, kDocumentsValue);
  // Set only once the old value is read. A failed assertion above still leads to TearDown, which
  // would otherwise take the empty `documents_` for a missing value and delete the user's setting.
  documents_moved_ = true;
  RegSet(HKEY_CURRENT_USER, kShellFoldersKey, kDocumentsValue,
         RegValue::WideString(Utf16(DocumentsFolder()), REG_EXPAND_SZ));
}

void KestroveTest::TearDown() {
  // The program goes first: Windows does not delete the file of a running executable.
  app_.reset();
  if (documents_moved_ && documents_) RegSet(HKEY_CURRENT_USER, kShellFoldersKey, kDocumentsValue, *documents_);
  if (documents_moved_ && !documents_) RegDeleteValueIfAny(HKEY_CURRENT_USER, kShellFoldersKey, kDocumentsValue);
  dir_.reset();
}

App& KestroveTest::Start(const std::string& args, const std::string& current_dir) {
  // Without this, the new process would start before the assignment destroyed the old one, and
  // both would run at once.
  app_.reset();
  app_ = std::make_unique<App>(ExePath(), args, current_dir);
  return *app_;
}

MainForm KestroveTest::StartAndWaitForMain(const std::string& args) {
  Start(args);
  return MainForm(app_->WaitForWindow(ui::kMainWindowClass));
}

}  // namespace kestrove::e2e
