// Reload and write-back of the typed-URL history through the program's own
// commands, next to the platform floor measured in the same run.
//
// The program's path is the real main window TForm1 (hidden) with its address
// box ComboBox1: Button1Click (TypedUrlStore::Load over TRegistry, then
// CleanUpList, the option, status line and caption) and Button2Click
// (WriteReg: the box's items, TypedUrlStore::Save, CleanUpList, status line and
// caption), with the history key pointed at a bench key.
//
// The floor does the same work with bare calls:
//   reload: RegOpenKeyExA, then per value one RegQueryValueExA into a reused
//     buffer (no size query), a repeat check in a hash set, CB_ADDSTRING into
//     a bare combo box of the same class and style with WM_SETREDRAW off.
//   write-back: RegDeleteKeyA, RegCreateKeyExA, then per item CB_GETLBTEXTLEN
//     and CB_GETLBTEXT into a reused buffer (the list lives in the box), the
//     repeat check, and RegSetValueExA. The registry-only floor (the values
//     from memory, no box, no check) is printed beside it.
// Both start from an empty box and the same history; the order of program and
// floor alternates between repetitions; each figure is the median. A second
// table reloads a history with repeats, which the clean-up drops; then one
// reload per size is cut into its steps, and the platform facts the floor
// rests on are measured at 10,000 values.
//
//   typed_url_bench.exe [--max N]   only sizes up to N entries
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/main_commands.h"
#include "bench_timing.h"
#include "core/errors.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "stores/typed_url_store.h"
#include "ui/unit1.h"
#include "win/application.h"
#include "win/ini_file.h"
#include "win/locale_info.h"
#include "win/registry.h"

namespace {

using namespace kestrove;
using bench::Median;
using bench::Time;

constexpr char kBenchRoot[] = "Software\\KestroveUrlBench";
constexpr char kBenchKey[] = "Software\\KestroveUrlBench\\TypedURLs";

struct Size {
  std::size_t entries;
  int repetitions;
};
constexpr Size kSizes[] = {{15, 21}, {1000, 9}, {10000, 7}, {100000, 3}};

[[noreturn]] void Fail(const std::string& what) {
  std::printf("!! %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

std::string ValueName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "url%zu", i);
  return name;
}

// ---- the floor ---------------------------------------------------------------

// A hidden top-level window with one combo box of the class and style of the
// address box.
class BareBox {
 public:
  BareBox() {
    parent_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    box_ = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                           10, 10, 500, 300, parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!parent_ || !box_) Fail("cannot create the bare combo box");
  }
  ~BareBox() { DestroyWindow(parent_); }
  HWND get() const { return box_; }

 private:
  HWND parent_ = nullptr;
  HWND box_ = nullptr;
};

void FloorReload(HWND box) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kBenchKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) Fail("floor: open");
  SendMessageA(box, WM_SETREDRAW, FALSE, 0);
  std::unordered_set<std::string> seen;
  char name[32];
  char data[1024];
  for (std::size_t i = 1;; ++i) {
    std::snprintf(name, sizeof name, "url%zu", i);
    DWORD type = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) break;
    const std::size_t length = strnlen(data, size < sizeof data ? size : sizeof data - 1);
    if (length == 0) break;
    data[length] = '\0';
    if (seen.emplace(data, length).second) SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data));
  }
  SendMessageA(box, WM_SETREDRAW, TRUE, 0);
  RegCloseKey(key);
}

HKEY FloorRecreateKey() {
  RegDeleteKeyA(HKEY_CURRENT_USER, kBenchKey);
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kBenchKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    Fail("floor: create");
  }
  return key;
}

void FloorWrite(HWND box) {
  HKEY key = FloorRecreateKey();
  std::unordered_set<std::string> seen;
  std::vector<char> text(256);
  char name[32];
  const auto count = static_cast<std::size_t>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  for (std::size_t i = 0; i < count; ++i) {
    const auto length = static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXTLEN, i, 0));
    if (length + 1 > text.size()) text.resize(length + 1);
    SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    seen.emplace(text.data(), length);
    std::snprintf(name, sizeof name, "url%zu", i + 1);
    if (RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                       static_cast<DWORD>(length + 1)) != ERROR_SUCCESS) {
      Fail("floor: set");
    }
  }
  RegCloseKey(key);
}

void FloorWriteRegistryOnly(const std::vector<std::string>& entries) {
  HKEY key = FloorRecreateKey();
  char name[32];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::snprintf(name, sizeof name, "url%zu", i + 1);
    if (RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(entries[i].c_str()),
                       static_cast<DWORD>(entries[i].size() + 1)) != ERROR_SUCCESS) {
      Fail("floor: set");
    }
  }
  RegCloseKey(key);
}

// ---- checks (not timed) --------------------------------------------------------

void CheckHistory(const std::vector<std::string>& expected) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kBenchKey, 0, KEY_READ, &key) != ERROR_SUCCESS) Fail("history key missing");
  DWORD values = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  bool same = values == expected.size();
  for (std::size_t i = 0; same && i < expected.size(); ++i) {
    char data[1024];
    DWORD size = sizeof data;
    DWORD type = 0;
    same = RegQueryValueExA(key, ValueName(i + 1).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) ==
               ERROR_SUCCESS &&
           type == REG_SZ && size == expected[i].size() + 1 && std::memcmp(data, expected[i].c_str(), size) == 0;
  }
  RegCloseKey(key);
  if (!same) Fail("the history does not hold the list written");
}

std::vector<std::string> BoxItems(HWND box) {
  std::vector<std::string> items;
  const auto count = static_cast<std::size_t>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  for (std::size_t i = 0; i < count; ++i) {
    std::string text(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    items.push_back(std::move(text));
  }
  return items;
}

// ---- the program's path --------------------------------------------------------

struct Program {
  ui::TForm1& form;
  win::TRegistryFactory& registry;
};

void ProgramReload(Program& p) { p.form.Button1Click(); }
void ProgramWrite(Program& p) { p.form.Button2Click(); }

void CheckForm(Program& p, const std::vector<std::string>& expected, const char* after) {
  if (p.form.Items() != expected) Fail(std::string("the address box does not hold the history after ") + after);
  if (p.form.Caption() != text::kCaption) Fail(std::string("changed marker left on after ") + after);
}

// ---- the table -------------------------------------------------------------------

// Times of repeated runs of the program and of a floor, taken in pairs (one
// right after the other, in alternating order), so a change in the machine's
// load hits both alike. The ratio printed is the median of the pairs' ratios.
struct Series {
  std::vector<double> program, floor;
  double ProgramMedian() const { return Median(program); }
  double FloorMedian() const { return Median(floor); }
  double Ratio() const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size() && i < floor.size(); ++i) ratios.push_back(program[i] / floor[i]);
    return Median(ratios);
  }
};

// "   program     floor  ratio  (us / us per entry)"
void PrintSeries(const Series& s, std::size_t entries) {
  const double n = static_cast<double>(entries);
  std::printf(" %9.1f %9.1f %6.2fx  (%5.1f / %5.1f us) |", s.ProgramMedian() * 1e3, s.FloorMedian() * 1e3, s.Ratio(),
              s.ProgramMedian() * 1e6 / n, s.FloorMedian() * 1e6 / n);
}

// One paired round of the reload: both boxes emptied, then the program's
// reload and the floor's, in the given order.
void TimeReloadPair(Program& p, HWND bare, Series& reload, bool program_first) {
  p.form.Clear();
  SendMessageA(bare, CB_RESETCONTENT, 0, 0);
  if (program_first) reload.program.push_back(Time([&] { ProgramReload(p); }));
  reload.floor.push_back(Time([&] { FloorReload(bare); }));
  if (!program_first) reload.program.push_back(Time([&] { ProgramReload(p); }));
}

void MeasureCommands(Program& p, HWND bare, std::size_t count, int repetitions) {
  const std::vector<std::string> entries = bench::Entries(count);
  // The history to start from.
  FloorWriteRegistryOnly(entries);
  Series reload, write, write_registry;
  for (int r = 0; r < repetitions; ++r) {
    const bool program_first = r % 2 == 0;
    TimeReloadPair(p, bare, reload, program_first);
    if (r == 0) {
      CheckForm(p, entries, "the reload");
      if (BoxItems(bare) != entries) Fail("the floor's box does not hold the history");
    }

    if (!program_first) {
      write.floor.push_back(Time([&] { FloorWrite(bare); }));
      write_registry.floor.push_back(Time([&] { FloorWriteRegistryOnly(entries); }));
    }
    write.program.push_back(Time([&] { ProgramWrite(p); }));
    write_registry.program.push_back(write.program.back());
    if (r == 0) {
      CheckHistory(entries);
      CheckForm(p, entries, "the write");
    }
    if (program_first) {
      write.floor.push_back(Time([&] { FloorWrite(bare); }));
      write_registry.floor.push_back(Time([&] { FloorWriteRegistryOnly(entries); }));
    }
  }
  std::printf("%7zu |", count);
  PrintSeries(reload, count);
  PrintSeries(write, count);
  std::printf(" %9.1f %6.2fx\n", write_registry.FloorMedian() * 1e3, write_registry.Ratio());
}

// A history in which every tenth entry repeats the one five before it: the
// reload's clean-up drops a tenth of the list and fills the box anew with the
// rest. The floor checks for repeats while reading and adds only the first
// occurrences.
std::vector<std::string> EntriesWithRepeats(std::size_t count) {
  std::vector<std::string> entries;
  entries.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) entries.push_back(bench::Entry(i % 10 == 0 ? i - 5 : i));
  return entries;
}

void MeasureRepeats(Program& p, HWND bare, std::size_t count, int repetitions) {
  const std::vector<std::string> history = EntriesWithRepeats(count);
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < history.size(); ++i) {
    if ((i + 1) % 10 != 0) kept.push_back(history[i]);
  }
  FloorWriteRegistryOnly(history);
  Series reload;
  for (int r = 0; r < repetitions; ++r) {
    const bool program_first = r % 2 == 0;
    TimeReloadPair(p, bare, reload, program_first);
    if (r == 0) {
      if (p.form.Items() != kept) Fail("the clean-up did not drop exactly the repeats");
      if (BoxItems(bare) != kept) Fail("the floor's box does not hold the first occurrences");
    }
  }
  // The clean-up on its own, once: it reads the box, drops the repeats and
  // fills the box anew.
  p.form.Clear();
  TypedUrlStore(p.registry, std::string("\\") + kBenchKey).Load(p.form);
  const double cleanup = Time([&] { CleanUpList(p.form); });
  std::printf("%7zu |", count);
  PrintSeries(reload, count);
  std::printf(" CleanUpList %5.1f us per entry\n", cleanup * 1e6 / static_cast<double>(count));
}

// One more reload cut into its steps, each timed on its own: where the time
// goes. Load's registry part is Load less Append.
void Profile(Program& p, std::size_t count) {
  const std::vector<std::string> entries = bench::Entries(count);
  const double n = static_cast<double>(count);
  FloorWriteRegistryOnly(entries);
  const std::string key = std::string("\\") + kBenchKey;

  p.form.Clear();
  const double load = Time([&] { TypedUrlStore(p.registry, key).Load(p.form); });
  const double cleanup = Time([&] { CleanUpList(p.form); });
  std::vector<std::string> items;
  const double get_items = Time([&] { items = p.form.Items(); });
  if (items != entries) Fail("profile: the list did not come back whole");
  p.form.Clear();
  const double append = Time([&] { p.form.Append(entries); });

  std::printf("%7zu | Load %5.1f (registry %5.1f, Append %4.1f) | CleanUpList %4.1f (Items %4.1f)\n", count,
              load * 1e6 / n, (load - append) * 1e6 / n, append * 1e6 / n, cleanup * 1e6 / n,
              get_items * 1e6 / n);
}

// The reload command's steps that do not depend on the history: the option
// from the settings file, the status line and the caption.
void ProfileFixedPart(Program& p) {
  RegDeleteTreeA(HKEY_CURRENT_USER, kBenchKey);
  p.form.Clear();
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) times.push_back(Time([&] { ProgramReload(p); }));
  std::printf("Button1Click without a history key (settings file, status line, caption): %.2f ms\n",
              Median(times) * 1e3);
}

// The platform facts the floor rests on, at one size: a read preceded by a
// size query, and CB_ADDSTRING with drawing on (box shown) and off.
void PlatformReference(std::size_t count) {
  const std::vector<std::string> entries = bench::Entries(count);
  FloorWriteRegistryOnly(entries);
  const double n = static_cast<double>(count);
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, kBenchKey, 0, KEY_QUERY_VALUE, &key);
  char name[32];
  char data[1024];
  const double one_query = Time([&] {
    for (std::size_t i = 1; i <= count; ++i) {
      std::snprintf(name, sizeof name, "url%zu", i);
      DWORD size = sizeof data;
      RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    }
  });
  const double two_queries = Time([&] {
    for (std::size_t i = 1; i <= count; ++i) {
      std::snprintf(name, sizeof name, "url%zu", i);
      DWORD size = 0;
      RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size);
      RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    }
  });
  RegCloseKey(key);

  BareBox box;
  ShowWindow(GetParent(box.get()), SW_SHOWNOACTIVATE);
  auto add_all = [&] {
    for (const std::string& e : entries) SendMessageA(box.get(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
  };
  const double redraw_on = Time(add_all);
  SendMessageA(box.get(), CB_RESETCONTENT, 0, 0);
  SendMessageA(box.get(), WM_SETREDRAW, FALSE, 0);
  const double redraw_off = Time(add_all);
  SendMessageA(box.get(), WM_SETREDRAW, TRUE, 0);

  std::printf("%7zu | RegQueryValueExA: one query %5.1f, size query + read %5.1f | "
              "CB_ADDSTRING (box shown): redraw on %5.2f, off %5.2f   (us per value)\n",
              count, one_query * 1e6 / n, two_queries * 1e6 / n, redraw_on * 1e6 / n, redraw_off * 1e6 / n);
}

std::string ScratchExePath() {
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp, n) + "KestroveUrlBench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  DeleteFileA((folder + "kestro.ini").c_str());
  return folder + "kestro.exe";
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t max_entries = SIZE_MAX;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--max") == 0) max_entries = std::strtoull(argv[i + 1], nullptr, 10);
  }
  if (GetACP() != 932) Fail("the ANSI code page is not 932");

  // As the program starts: DPI awareness and the common controls.
  SetProcessDPIAware();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  win::TRegistryFactory registry;
  win::TIniFileFactory profiles;
  const std::string exe_path = ScratchExePath();
  CommandEnvironment environment{
      registry,
      profiles,
      [&] { return exe_path; },
      [] { return std::vector<std::string>{}; },
      [] { return win::DecimalSeparator(); },
  };
  environment.typed_urls_key = std::string("\\") + kBenchKey;
  environment.run_key = std::string("\\") + kBenchRoot + "\\run";

  int status = 0;
  try {
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchRoot);
    win::TApplication application;
    application.SetTitle(text::kApplicationTitle);
    application.CreateForm(ui::Form1, environment);
    Program program{*ui::Form1, registry};
    BareBox bare;

    std::printf("Reload (Button1Click) and write-back (Button2Click) of a history of 41-byte entries on the\n"
                "real TForm1, against the platform floor. Times: medians in ms (and us per entry); ratio: the\n"
                "median of program/floor over runs taken in pairs. reg-only: the write floor without the box.\n\n");
    std::printf("entries |   reload:  program     floor  ratio                     |"
                "    write:  program     floor  ratio                     | reg-only  ratio\n");
    std::fflush(stdout);
    std::vector<std::size_t> measured;
    for (const Size& size : kSizes) {
      if (size.entries > max_entries) continue;
      MeasureCommands(program, bare.get(), size.entries, size.repetitions);
      std::fflush(stdout);
      measured.push_back(size.entries);
    }

    std::printf("\nReload of a history in which every tenth entry is a repeat (dropped by the clean-up)\n"
                "entries |   reload:  program     floor  ratio                     |\n");
    for (const Size& size : kSizes) {
      if (size.entries < 10000 || size.entries > max_entries) continue;
      MeasureRepeats(program, bare.get(), size.entries, 3);
      std::fflush(stdout);
    }

    std::printf("\nWhere the reload's time goes (one run, us per entry)\n");
    for (const std::size_t count : measured) {
      Profile(program, count);
      std::fflush(stdout);
    }
    ProfileFixedPart(program);

    std::printf("\nPlatform reference (us per value)\n");
    PlatformReference(std::min<std::size_t>(10000, max_entries));
    program.form.Clear();
  } catch (const Exception& error) {
    std::printf("!! error: %s\n", error.Message().c_str());
    status = 1;
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, kBenchRoot);
  return status;
}
