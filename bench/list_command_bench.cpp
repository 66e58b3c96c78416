// The list-file commands as the user waits for them, against the platform
// floor measured in the same run:
//   open  from the file name chosen to the list shown in the address box and
//         the status line set: the main window's own open command, against
//         one GetPrivateProfileSectionW into a buffer sized from the file and
//         the same strings put into a drop-down combo box with its drawing
//         off, then the status bar's text set;
//   save  from the file name chosen to the status line set: the main window's
//         own save command on the list the address box holds, against one
//         WritePrivateProfileSectionW of the same lines, prepared beforehand.
// The commands are the program's own (MainCommands) working on the program's
// real main window, created hidden as at start; only the file dialog is left
// out, the commands are given the name it would have returned. The floor's
// box and status bar sit in a hidden window of their own. Before every open
// both boxes are empty; before every save the address box holds the list.
// Lists opened and files saved are checked outside the timed calls.
//
//   list_command_bench.exe [--pairs N]     N pairs per row (default 15)
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_main_window.h"
#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "list_file_fixture.h"
#include "ui/control_ids.h"

namespace {

using namespace kestrove;

// A history key that does not exist: the main window's creation reads nothing.
constexpr wchar_t kNoHistoryKey[] = L"\\Software\\Kestrove\\ListCommandBench\\TypedURLs";
constexpr wchar_t kNoTimesKey[] = L"\\Software\\Kestrove\\ListCommandBench\\TypedURLsTime";

std::wstring StatusText(HWND status_bar) {
  const auto length = LOWORD(SendMessageW(status_bar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(length + 1u, L'\0');
  SendMessageW(status_bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

std::vector<std::wstring> BoxItems(HWND box) {
  std::vector<std::wstring> items;
  const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.pop_back();
    items.push_back(std::move(item));
  }
  return items;
}

// The floor's window: a drop-down combo box as the address box is made, in the
// program's font, and a status bar showing one simple text.
class FloorWindow {
 public:
  FloorWindow() {
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, FromCp932(text::kFontFace).c_str());
    window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 601, 333, nullptr, nullptr, nullptr, nullptr);
    box_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                           56, 1, 537, 300, window_, nullptr, nullptr, nullptr);
    status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
                              0, 314, 601, 19, window_, nullptr, nullptr, nullptr);
    if (!window_ || !box_ || !status_) bench::Fail("cannot create the floor's window");
    SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(status_, SB_SIMPLE, TRUE, 0);
  }
  ~FloorWindow() {
    DestroyWindow(window_);
    DeleteObject(font_);
  }
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  // The section's values ("url1=...\0url2=...\0\0", the first `length`
  // characters) into the box, then the status.
  void Show(const std::vector<wchar_t>& section, DWORD length, const std::wstring& status) {
    SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box_, CB_RESETCONTENT, 0, 0);
    const wchar_t* end = section.data() + length;
    for (const wchar_t* line = section.data(); line < end && *line; line += std::wcslen(line) + 1) {
      const wchar_t* equals = std::wcschr(line, L'=');
      SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(equals ? equals + 1 : line));
    }
    SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
    SendMessageW(status_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(status.c_str()));
  }
  void Empty() { SendMessageW(box_, CB_RESETCONTENT, 0, 0); }
  HWND Box() const { return box_; }
  HWND StatusBar() const { return status_; }

 private:
  HFONT font_ = nullptr;
  HWND window_ = nullptr;
  HWND box_ = nullptr;
  HWND status_ = nullptr;
};

// The program: its main window and the commands its File menu runs after the dialog.
class Program : public bench::BenchMainWindow {
 public:
  Program() : BenchMainWindow(L"KestroveListCommandBench", kNoHistoryKey, kNoTimesKey) {}
  HWND StatusBar() const { return Child(ui::id::kStatusBar); }
};

void MeasureOpen(Program& program, FloorWindow& floor, bench::FreshFiles& files, std::size_t count, int pairs) {
  const std::vector<std::wstring> list = bench::MakeWideList(count);
  const std::wstring read_status = FromCp932(text::kStatusFileRead.japanese);
  const std::string model = files.New();
  if (!bench::FloorSave(model, bench::SectionText(list))) bench::Fail("cannot write " + model);

  bench::Pairs open;
  std::vector<wchar_t> section;
  for (int i = 0; i < pairs; ++i) {
    const std::string for_program = files.CopyOf(model);
    const std::string for_floor = files.CopyOf(model);
    program.Window().Clear();
    floor.Empty();
    open.Add([&] { program.Commands().OpenListFile(bench::Wide(for_program)); },
             [&] { floor.Show(section, bench::FloorOpen(for_floor, section), read_status); });
    if (program.Window().Items() != list || StatusText(program.StatusBar()) != read_status) {
      bench::Fail("the program's open did not show the list");
    }
    if (BoxItems(floor.Box()) != list || StatusText(floor.StatusBar()) != read_status) {
      bench::Fail("the floor's open did not show the list");
    }
  }
  open.Print("open", count);
}

void MeasureSave(Program& program, bench::FreshFiles& files, std::size_t count, int pairs) {
  const std::vector<std::wstring> list = bench::MakeWideList(count);
  const std::wstring section_text = bench::SectionText(list);
  const std::wstring written_status = FromCp932(text::kStatusFileWritten.japanese);
  bench::Pairs save;
  for (int i = 0; i < pairs; ++i) {
    const std::string for_program = files.New();
    const std::string for_floor = files.New();
    program.Window().Replace(list);
    bool saved = false;
    save.Add([&] { program.Commands().SaveListFile(bench::Wide(for_program)); },
             [&] { saved = bench::FloorSave(for_floor, section_text); });
    if (!saved) bench::Fail("the floor's save failed");
    if (StatusText(program.StatusBar()) != written_status) bench::Fail("the program's save set no status");
    if (bench::FileBytes(for_program) != bench::FileBytes(for_floor)) {
      bench::Fail("the program saved other bytes than the floor");
    }
  }
  save.Print("save", count);
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = bench::IntOption(argc, argv, "--pairs", 15, 1);
  std::printf("List files opened and saved by the main window's own commands (from the file name chosen to the list\n"
              "shown and the status set), against one GetPrivateProfileSectionW and the same strings put into a\n"
              "drop-down combo box with its drawing off (open), and one WritePrivateProfileSectionW of the same\n"
              "section (save); %d pairs per row, in alternating order. Ratio program / floor, pair by pair.\n\n",
              pairs);
  std::printf("  job   entries  median    quartiles         min-max           program    floor (medians)\n");
  std::fflush(stdout);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  Program program;
  FloorWindow floor;
  bench::FreshFiles files(bench::BenchFolder());
  MeasureOpen(program, floor, files, 10000, pairs);
  MeasureOpen(program, floor, files, 100000, pairs);
  MeasureSave(program, files, 10000, pairs);
  return 0;
}
