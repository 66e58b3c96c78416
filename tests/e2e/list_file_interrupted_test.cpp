// A save of a large list over a large list file, the process ended at chosen
// moments of it: the file then holds the old list or the new one, whole, and
// what the cut save left beside it is taken over by the next save. Each
// moment is one the test sees (the dialog still open, a copy there, a file
// changed), except the delays, whose outcomes are only checked for wholeness.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

constexpr int kFileNameField = 0x47C;  // the dialog's file-name ComboBoxEx32
constexpr int kEntries = 10000;

std::string Numbered(const std::string& stem) {
  std::string text = "[URLs]\r\n";
  for (int i = 1; i <= kEntries; ++i) {
    text += "url" + std::to_string(i) + "=http://" + stem + ".example.jp/page/" + std::to_string(i) + ".html\r\n";
  }
  return text;
}

// The names of the files in the folder other than `except`.
std::vector<std::string> OtherFiles(const std::string& folder, const std::string& except) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Utf16(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = Utf8(found.cFileName);
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != except) names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// The time of the file's last write (0 when it is missing), read without
// opening the file.
ULONGLONG WrittenAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Utf16(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

class ListFileInterruptedE2e : public KestroveTest {
 protected:
  enum class Moment { Before, CopyAppears, CopyChanges, FileChanged, AfterDelay };
  struct Run {
    Moment moment;
    DWORD delay_ms;  // for AfterDelay: from the closing of the save dialog
  };
  struct Outcome {
    std::string file;      // "old", "new" or "neither"
    bool copy_seen = false;  // a copy beside the file when the process was ended
    std::size_t left = 0;    // files left beside the file afterwards
  };

  void SetUp() override {
    KestroveTest::SetUp();
    folder_ = dir_->File("lists");
    CreateFolder(folder_);
    target_ = folder_ + "\\saved.ul";
    new_list_ = dir_->File("new.ul");
    old_bytes_ = Numbered("old");
    new_bytes_ = Numbered("new");
    WriteFileBytes(new_list_, new_bytes_);
  }

  static HWND FileNameEdit(HWND dialog) {
    HWND box = Control(dialog, kFileNameField);
    HWND combo = box ? FindWindowExA(box, nullptr, "ComboBox", nullptr) : nullptr;
    HWND edit = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
    if (!edit) throw DriverError("no file-name field in the file dialog");
    return edit;
  }

  // Starts the program with the old list in the target file and the new list
  // opened from a file; opens the save dialog with the target's name typed.
  // Returns the dialog: Enter there starts the save.
  HWND StartAndTypeTheTarget() {
    WriteFileBytes(target_, old_bytes_);
    const MainForm form = StartAndWaitForMain();

    Command(form.Hwnd(), ui::id::kMenuOpen);
    HWND dialog = app().WaitForMessageBox();
    SetText(FileNameEdit(dialog), new_list_);
    PressKey(dialog, VK_RETURN);
    form.WaitForStatus(Utf8FromCp932(text::kStatusFileRead.japanese), 60000);

    Command(form.Hwnd(), ui::id::kMenuSave);
    dialog = app().WaitForMessageBox();
    SetText(FileNameEdit(dialog), target_);
    return dialog;
  }

  // Enter in the save dialog, and Yes to its question whether to replace the
  // target, which exists.
  void ConfirmTheSave(HWND dialog) {
    PressKey(dialog, VK_RETURN);
    AnswerMessageBox(app().WaitForMessageBoxOver(dialog), IDYES);
  }

  // Asks for the save and ends the process at the moment.
  Outcome Interrupt(const Run& run) {
    for (const std::string& name : OtherFiles(folder_, "")) RemoveFile(folder_ + "\\" + name);
    HWND dialog = StartAndTypeTheTarget();
    // Before the save: the dialog is still open, so nothing has been written.
    if (run.moment != Moment::Before) ConfirmTheSave(dialog);

    Outcome outcome;
    const auto copy_exists = [&] { return !OtherFiles(folder_, "saved.ul").empty(); };
    // The rename has put the copy in the file's place. Looked for by the
    // file's time, without opening it: a file held open cannot be renamed
    // over, and each look would hold the save up.
    const ULONGLONG old_time = WrittenAt(target_);
    const auto save_over = [&] { return WrittenAt(target_) != old_time; };
    // A moment that never comes fails with what the program shows instead.
    const auto wait_for = [&](const std::function<bool()>& moment, const std::string& what) {
      try {
        WaitUntil(moment, what, 60000);
      } catch (const DriverError& error) {
        Fail(std::string(error.what()) + "; " + Showing(dialog));
      }
    };
    switch (run.moment) {
      case Moment::Before:
        break;
      // On a quick or a busy machine the copy may come and take the file's
      // place between two looks: then the save is over.
      case Moment::CopyAppears:
        wait_for([&] { return copy_exists() || save_over(); }, "a copy beside the file");
        break;
      case Moment::CopyChanges:
        // The copy holds the old bytes first; the save then rewrites it.
        wait_for(
            [&] {
              const auto names = OtherFiles(folder_, "saved.ul");
              if (names.empty()) return save_over();
              const auto bytes = ReadFileBytes(folder_ + "\\" + names.front());
              return bytes && *bytes != old_bytes_ && !bytes->empty();
            },
            "the copy to change");
        break;
      case Moment::FileChanged:
        wait_for(save_over, "the file to change");
        break;
      case Moment::AfterDelay:
        WaitUntil([&] { return !IsWindow(dialog); }, "the save dialog to close");
        Sleep(run.delay_ms);
        break;
    }
    outcome.copy_seen = copy_exists();
    app().Kill();
    EXPECT_FALSE(app().Running());

    const auto bytes = ReadFileBytes(target_);
    outcome.file = bytes == old_bytes_ ? "old" : bytes == new_bytes_ ? "new" : "neither";
    outcome.left = OtherFiles(folder_, "saved.ul").size();
    return outcome;
  }

  // What the program shows: the save dialog, a message box, or its status line.
  std::string Showing(HWND dialog) {
    if (!app().Running()) return "the program has ended";
    if (IsWindow(dialog)) return "the save dialog is still open";
    const std::vector<HWND> boxes = app().Windows("#32770");
    if (!boxes.empty()) return "a message box says \"" + ReadMessageBox(boxes.front()).text + "\"";
    const HWND main = app().FindTopWindow(ui::kMainWindowClass);
    return main ? "the status line reads \"" + MainForm(main).Status() + "\"" : "no window is shown";
  }

  std::string folder_, target_, new_list_, old_bytes_, new_bytes_;
};

const char* Name(int moment) {
  static const char* const kNames[] = {"before the save", "when the copy appears", "when the copy changes",
                                       "when the file has changed", "after a delay"};
  return kNames[moment];
}

TEST_F(ListFileInterruptedE2e, TheFileHoldsTheOldListOrTheNewOneWhole) {
  const Run runs[] = {
      {Moment::Before, 0},        {Moment::CopyAppears, 0},  {Moment::CopyChanges, 0},
      {Moment::FileChanged, 0},   {Moment::AfterDelay, 0},   {Moment::AfterDelay, 100},
      {Moment::AfterDelay, 300},  {Moment::AfterDelay, 600}, {Moment::AfterDelay, 1200},
  };
  for (const Run& run : runs) {
    const std::string name = std::string(Name(static_cast<int>(run.moment))) +
                             (run.moment == Moment::AfterDelay ? " of " + std::to_string(run.delay_ms) + " ms" : "");
    SCOPED_TRACE(name);
    const Outcome outcome = Interrupt(run);
    std::printf("ended %-30s file: %-7s copy there when ended: %-3s files left beside: %zu\n", name.c_str(),
                outcome.file.c_str(), outcome.copy_seen ? "yes" : "no", outcome.left);
    EXPECT_NE(outcome.file, "neither");
    // The rename that puts the copy in the file's place is the one step: a
    // copy still there after the end means the file is the old one. Where no
    // copy is left, a save that had made one had also finished.
    EXPECT_LE(outcome.left, 1u);
    switch (run.moment) {
      case Moment::Before:
        EXPECT_EQ(outcome.file, "old");
        EXPECT_EQ(outcome.left, 0u);
        break;
      case Moment::CopyAppears:
      case Moment::CopyChanges:
        EXPECT_EQ(outcome.file, outcome.left > 0 ? "old" : "new");
        break;
      case Moment::FileChanged:
        EXPECT_EQ(outcome.file, "new");
        EXPECT_EQ(outcome.left, 0u);
        break;
      case Moment::AfterDelay:  // the end may land before the copy is made
        if (outcome.left > 0) {
          EXPECT_EQ(outcome.file, "old");
        }
        break;
    }
  }
}

// What a save cut short leaves beside the file does not pile up: the next
// save to the same file takes it over. The end lands where a copy is there;
// a save that got past its rename first is tried again.
TEST_F(ListFileInterruptedE2e, TheNextSaveTakesOverWhatASaveCutShortLeft) {
  Outcome cut;
  for (int attempt = 0; attempt < 5 && cut.left == 0; ++attempt) cut = Interrupt({Moment::CopyAppears, 0});
  ASSERT_EQ(cut.left, 1u) << "no end of the save landed while its copy was there";

  ConfirmTheSave(StartAndTypeTheTarget());
  MainForm(app().WaitForWindow(ui::kMainWindowClass))
      .WaitForStatus(Utf8FromCp932(text::kStatusFileWritten.japanese), 60000);
  EXPECT_EQ(ReadFileBytes(target_), new_bytes_);
  EXPECT_EQ(OtherFiles(folder_, "saved.ul"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kestrove::e2e
