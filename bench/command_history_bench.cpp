// PowerShell's command history at size: a history file of about 100 MB of
// realistic commands (about 1.5 million records, mostly repeats), against
// floors measured in the same run:
//   show   the main window's own switch to the history, from the View menu's
//          click to the list shown and the status set, against one sequential
//          read of the file and the distinct commands (prepared beforehand)
//          put into a drop-down combo box with its drawing off;
//   write  the main window's own write after one Delete, against one
//          sequential copy of the file into a new file renamed over another;
//   memory peak working set and page-file usage of a process that shows the
//          history, against one that reads the file through the same buffer
//          size and fills a box with the distinct commands read one by one
//          from a file of their own (each in a process of its own); and the
//          peak working set's growth over the working set with the window
//          made, before the history is read.
// The commands are the program's own (MainCommands) on the program's real
// main window, created hidden as at start; the history's folder is moved to
// the bench's folder. What is shown and written is checked outside the
// timed calls.
//
//   command_history_bench.exe [--pairs N] [--mib M]   N pairs (default 7), a file of M MiB (default 100)
//   command_history_bench.exe --memory program|floor FOLDER RESULT
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "adapters/system_history_files.h"
#include "bench_main_window.h"
#include "bench_timing.h"
#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "list_file_fixture.h"
#include "stores/command_history_codec.h"
#include "stores/history_kinds.h"
#include "ui/control_ids.h"

namespace {

using namespace kestrove;

constexpr std::size_t kChunk = 1 << 20;  // the read and write size of the floors
constexpr wchar_t kNoHistoryKey[] = L"\\Software\\Kestrove\\CommandHistoryBench\\TypedURLs";
constexpr wchar_t kNoTimesKey[] = L"\\Software\\Kestrove\\CommandHistoryBench\\TypedURLsTime";

const HistoryRow kPowerShell = *HistoryNamed(L"PowerShell");

std::string HistoryPath(const std::string& folder) {
  const std::wstring relative = name::kPowerShellHistoryFile;
  return folder + "\\" + std::string(relative.begin(), relative.end());
}

// ---- the history file ----------------------------------------------------------

// A deterministic stream of numbers.
struct Random {
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  std::uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
  }
  double Unit() { return Next() / 2147483648.0; }
};

// The i-th distinct command, as its record.
std::string CommandRecord(std::size_t i) {
  static const char* const kProjects[] = {"kestrove", "billing", "web-front", "infra", "tools", "docs"};
  const std::string project = kProjects[i % 6];
  const std::string n = std::to_string(i);
  switch (i % 12) {
    case 0: return "cd C:\\Users\\alice\\source\\repos\\" + project + "\\src\\module" + n + "\r\n";
    case 1: return "git log --oneline --graph -n " + n + " -- src/" + project + "/components\r\n";
    case 2: return "Get-ChildItem -Recurse -Filter *.log | Select-Object -First " + n + "\r\n";
    case 3: return "dotnet build .\\src\\" + project + "\\" + project + ".csproj -c Release -p:Version=1.0." + n + "\r\n";
    case 4: return "npm run test -- --grep \"case " + n + "\" --reporter dot --timeout 10000\r\n";
    case 5: return "ssh -i ~/.ssh/id_ed25519 admin@host" + n + ".corp.example.com -p 2222\r\n";
    case 6: return "Invoke-WebRequest https://api.example.com/v1/items/" + n + " -OutFile item" + n + ".json\r\n";
    case 7: return "foreach ($f in Get-ChildItem .\\logs" + n + ") {`\n  Write-Host $f.Name`\n}\r\n";
    case 8: return "git checkout -b feature/" + project + "-" + n + "\r\n";
    case 9: return "Get-Process | Where-Object { $_.CPU -gt " + n + " } | Sort-Object CPU\r\n";
    case 10: return "code C:\\Users\\alice\\source\\repos\\" + project + "\\src\\file" + n + ".cs\r\n";
    default: return "kubectl get pods -n " + project + "-" + n + " -o wide --sort-by=.status.startTime\r\n";
  }
}

struct Made {
  std::uint64_t bytes = 0;
  std::size_t records = 0;
  std::vector<std::wstring> shown;  // the distinct commands, most recent first
  std::uint64_t first_shown_bytes = 0;  // the bytes of the records of shown[0]
};

// Writes the history: each distinct command brought in once every 25
// records, the others repeats, most of them of the commands brought in first.
Made MakeHistory(const std::string& path, std::uint64_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) bench::Fail("cannot write " + path);
  Random random;
  std::vector<std::string> records;
  std::vector<std::size_t> last, count;
  std::string chunk;
  Made made;
  while (made.bytes < size) {
    std::size_t id;
    if (made.records % 25 == 0 || records.empty()) {
      id = records.size();
      records.push_back(CommandRecord(id));
      last.push_back(0);
      count.push_back(0);
    } else {
      const double u = random.Unit();
      id = static_cast<std::size_t>(static_cast<double>(records.size()) * u * u * u);
    }
    chunk += records[id];
    made.bytes += records[id].size();
    last[id] = made.records++;
    ++count[id];
    if (chunk.size() >= kChunk) {
      std::fwrite(chunk.data(), 1, chunk.size(), out);
      chunk.clear();
    }
  }
  std::fwrite(chunk.data(), 1, chunk.size(), out);
  if (std::fclose(out) != 0) bench::Fail("cannot write " + path);
  std::vector<std::size_t> order(records.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return last[a] > last[b]; });
  for (const std::size_t id : order) made.shown.push_back(CommandOfRecord(records[id]));
  made.first_shown_bytes = records[order[0]].size() * count[order[0]];
  return made;
}

// The distinct commands, one per line in UTF-16, for the memory floor.
void WriteShown(const std::string& path, const std::vector<std::wstring>& shown) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) bench::Fail("cannot write " + path);
  for (const std::wstring& command : shown) {
    std::fwrite(command.data(), sizeof(wchar_t), command.size(), out);
    std::fwrite(L"\n", sizeof(wchar_t), 1, out);
  }
  std::fclose(out);
}

std::uint64_t SizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

void Copy(const std::string& from, const std::string& to) {
  if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) bench::Fail("cannot copy " + from);
}

// ---- the program and the floors -------------------------------------------------

// The history's folder under the bench's folder.
class MovedHistoryFiles final : public win::SystemHistoryFiles {
 public:
  explicit MovedHistoryFiles(std::string folder) : folder_(std::move(folder)) {}
  std::wstring RoamingAppData() override { return std::wstring(folder_.begin(), folder_.end()); }

 private:
  std::string folder_;
};

class Program {
 public:
  explicit Program(const std::string& folder)
      : files_(folder), window_(L"KestroveCommandHistoryBench", kNoHistoryKey, kNoTimesKey, &files_) {}

  MainFormPort& Window() { return window_.Window(); }
  MainCommands& Commands() { return window_.Commands(); }
  HWND Box() const { return window_.Child(ui::id::kAddressBox); }

 private:
  MovedHistoryFiles files_;  // before the window, which reads through it
  bench::BenchMainWindow window_;
};

class FloorWindow {
 public:
  FloorWindow() {
    window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 601, 333, nullptr, nullptr, nullptr, nullptr);
    box_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                           56, 1, 537, 300, window_, nullptr, nullptr, nullptr);
    status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
                              0, 314, 601, 19, window_, nullptr, nullptr, nullptr);
    if (!window_ || !box_ || !status_) bench::Fail("cannot create the floor's window");
    SendMessageW(status_, SB_SIMPLE, TRUE, 0);
  }
  ~FloorWindow() { DestroyWindow(window_); }
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  void Begin() {
    SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box_, CB_RESETCONTENT, 0, 0);
  }
  void Add(const wchar_t* text) { SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  void End(const std::wstring& status) {
    SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
    SendMessageW(status_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(status.c_str()));
  }
  int Count() const { return static_cast<int>(SendMessageW(box_, CB_GETCOUNT, 0, 0)); }
  void Empty() { SendMessageW(box_, CB_RESETCONTENT, 0, 0); }

 private:
  HWND window_ = nullptr, box_ = nullptr, status_ = nullptr;
};

// One sequential read of the file; its size.
std::uint64_t ReadThrough(const std::string& path, std::vector<char>& buffer) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) bench::Fail("cannot read " + path);
  std::uint64_t total = 0;
  DWORD got = 0;
  while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) total += got;
  CloseHandle(file);
  return total;
}

// One sequential copy of the file into `copy`, renamed over `target`.
void CopyThrough(const std::string& path, const std::string& copy, const std::string& target, std::vector<char>& buffer) {
  HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr);
  HANDLE out = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) bench::Fail("cannot copy " + path);
  DWORD got = 0, put = 0;
  while (ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
    if (!WriteFile(out, buffer.data(), got, &put, nullptr) || put != got) bench::Fail("cannot write " + copy);
  }
  CloseHandle(in);
  CloseHandle(out);
  if (!MoveFileExA(copy.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    bench::Fail("cannot rename " + copy);
  }
}

void SelectFirst(HWND box) { SendMessageW(box, CB_SETCURSEL, 0, 0); }

// ---- memory, in a process of its own ----------------------------------------------

std::size_t WorkingSetNow() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) bench::Fail("no memory counters");
  return counters.WorkingSetSize;
}

int MemoryOnce(const std::string& who, const std::string& folder, const std::string& result) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  std::size_t shown = 0, before = 0;  // the working set once the window is there
  if (who == "program") {
    Program program(folder);
    before = WorkingSetNow();
    program.Commands().SwitchHistory(kPowerShell);
    shown = program.Window().Count();
  } else {
    FloorWindow floor;
    before = WorkingSetNow();
    std::vector<char> buffer(kChunk);
    ReadThrough(HistoryPath(folder), buffer);
    FILE* in = std::fopen((folder + "\\shown.txt").c_str(), "rb");
    if (!in) bench::Fail("no list of the distinct commands");
    floor.Begin();
    std::wstring line;
    for (wchar_t c; std::fread(&c, sizeof c, 1, in) == 1;) {
      if (c != L'\n') {
        line.push_back(c);
        continue;
      }
      floor.Add(line.c_str());
      line.clear();
    }
    std::fclose(in);
    floor.End(L"");
    shown = static_cast<std::size_t>(floor.Count());
  }
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) bench::Fail("no memory counters");
  FILE* out = std::fopen(result.c_str(), "w");
  if (!out) bench::Fail("cannot write " + result);
  std::fprintf(out, "%zu %zu %zu %zu\n", static_cast<std::size_t>(counters.PeakWorkingSetSize),
               static_cast<std::size_t>(counters.PeakPagefileUsage), shown, before);
  std::fclose(out);
  return 0;
}

struct Peaks {
  double working_set_mib = 0, pagefile_mib = 0, growth_mib = 0;
  std::size_t shown = 0;
};

Peaks RunMemory(const std::string& who, const std::string& folder) {
  const std::string result = folder + "\\memory.txt";
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = "\"" + std::string(self) + "\" --memory " + who + " \"" + folder + "\" \"" + result + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  DeleteFileA(result.c_str());
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    bench::Fail("cannot start " + command);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (code != 0) bench::Fail(who + " ended with " + std::to_string(code));
  FILE* in = std::fopen(result.c_str(), "r");
  std::size_t working_set = 0, pagefile = 0, shown = 0, before = 0;
  if (!in || std::fscanf(in, "%zu %zu %zu %zu", &working_set, &pagefile, &shown, &before) != 4) {
    bench::Fail("no figures from " + who);
  }
  std::fclose(in);
  DeleteFileA(result.c_str());
  return {working_set / 1048576.0, pagefile / 1048576.0, (working_set - before) / 1048576.0, shown};
}

void PrintRatios(const char* what, const std::vector<double>& program, const std::vector<double>& floor,
                 const char* unit, double scale) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < program.size(); ++i) ratios.push_back(program[i] / floor[i]);
  const bench::Spread r(ratios);
  std::printf("  %-22s %6.2fx  %6.2fx-%6.2fx  %6.2fx-%6.2fx  %9.1f %s  %9.1f %s\n", what, r.median, r.lower_quartile,
              r.upper_quartile, r.min, r.max, bench::Median(program) * scale, unit, bench::Median(floor) * scale, unit);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--memory") == 0) return MemoryOnce(argv[2], argv[3], argv[4]);
  const int pairs = bench::IntOption(argc, argv, "--pairs", 7, 1);
  const int mib = bench::IntOption(argc, argv, "--mib", 100, 1);

  std::string folder = bench::BenchFolder();
  folder.pop_back();  // no trailing "\"
  const std::string history = HistoryPath(folder);
  for (const char* part : {"\\Microsoft", "\\Microsoft\\Windows", "\\Microsoft\\Windows\\PowerShell",
                           "\\Microsoft\\Windows\\PowerShell\\PSReadLine"}) {
    CreateDirectoryA((folder + part).c_str(), nullptr);
  }
  const std::string model = folder + "\\model.txt";
  const Made made = MakeHistory(model, std::uint64_t(mib) << 20);
  WriteShown(folder + "\\shown.txt", made.shown);

  std::printf("PowerShell's command history: a file of %.1f MiB, %zu records, %zu distinct commands; %d pairs per\n"
              "row, in alternating order. Ratio program / floor, pair by pair (target: at most 1.20x).\n"
              "  show:  the View menu's switch to the history, against one sequential read of the file and\n"
              "         the distinct commands put into a combo box with its drawing off\n"
              "  write: the write after one Delete, against one sequential copy of the file renamed over another\n\n",
              made.bytes / 1048576.0, made.records, made.shown.size(), pairs);
  std::printf("  %-22s %7s  %15s  %15s  %12s  %12s\n", "row", "median", "quartiles", "min-max", "program", "floor");
  std::fflush(stdout);

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  {
    Program program(folder);
    FloorWindow floor;
    std::vector<char> buffer(kChunk);
    const std::wstring read_status = FromCp932(text::kStatusHistoryFileRead.japanese);
    std::vector<double> show_program, show_floor, write_program, write_floor;
    for (int i = 0; i < pairs; ++i) {
      Copy(model, history);
      program.Commands().SwitchHistory(kDefaultHistory);
      floor.Empty();
      auto run_program = [&] { program.Commands().SwitchHistory(kPowerShell); };
      auto run_floor = [&] {
        ReadThrough(model, buffer);
        floor.Begin();
        for (const std::wstring& command : made.shown) floor.Add(command.c_str());
        floor.End(read_status);
      };
      const bool program_first = i % 2 == 0;
      if (program_first) show_program.push_back(bench::Time(run_program));
      show_floor.push_back(bench::Time(run_floor));
      if (!program_first) show_program.push_back(bench::Time(run_program));
      if (program.Window().Items() != made.shown) bench::Fail("the program did not show the distinct commands");
      if (floor.Count() != static_cast<int>(made.shown.size())) bench::Fail("the floor did not fill its box");

      SelectFirst(program.Box());
      program.Commands().DeleteSelected();
      const std::string floor_copy = folder + "\\floor.kst", floor_target = folder + "\\floor.txt";
      Copy(model, floor_target);
      auto write_program_run = [&] {
        if (!program.Commands().Write()) bench::Fail("the program did not write");
      };
      auto write_floor_run = [&] { CopyThrough(model, floor_copy, floor_target, buffer); };
      if (program_first) write_program.push_back(bench::Time(write_program_run));
      write_floor.push_back(bench::Time(write_floor_run));
      if (!program_first) write_program.push_back(bench::Time(write_program_run));
      if (SizeOf(history) != made.bytes - made.first_shown_bytes) bench::Fail("the program wrote another size");
      if (SizeOf(floor_target) != made.bytes) bench::Fail("the floor copied another size");
      DeleteFileA(floor_target.c_str());
    }
    PrintRatios("show", show_program, show_floor, "ms", 1e3);
    PrintRatios("write after a delete", write_program, write_floor, "ms", 1e3);
  }

  Copy(model, history);
  std::vector<double> ws_program, ws_floor, pf_program, pf_floor, growth_program, growth_floor;
  const int memory_pairs = std::min(pairs, 5);
  for (int i = 0; i < memory_pairs; ++i) {
    Peaks program, floor;
    if (i % 2 == 0) {
      program = RunMemory("program", folder);
      floor = RunMemory("floor", folder);
    } else {
      floor = RunMemory("floor", folder);
      program = RunMemory("program", folder);
    }
    if (program.shown != made.shown.size() || floor.shown != made.shown.size()) bench::Fail("a box not filled");
    ws_program.push_back(program.working_set_mib);
    ws_floor.push_back(floor.working_set_mib);
    pf_program.push_back(program.pagefile_mib);
    pf_floor.push_back(floor.pagefile_mib);
    growth_program.push_back(program.growth_mib);
    growth_floor.push_back(floor.growth_mib);
  }
  PrintRatios("peak working set", ws_program, ws_floor, "MiB", 1);
  PrintRatios("peak page-file usage", pf_program, pf_floor, "MiB", 1);
  // The peak working set less the one with the window made, before the history.
  PrintRatios("peak working set growth", growth_program, growth_floor, "MiB", 1);

  for (const std::string& path : {history, model, folder + "\\shown.txt"}) DeleteFileA(path.c_str());
  return 0;
}
