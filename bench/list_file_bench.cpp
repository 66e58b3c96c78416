// Opening and saving list files of 15, 1,000 and 10,000 entries, next to the
// reload and write of the same list through the typed-URL registry store.
// Prints the times; it checks nothing beyond the lists coming back whole.
//
//   list_file_bench.exe [--per-key]   also time the one-call-per-key way (slow: 10,000
//                           entries take minutes under Wine)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "list/url_list_view.h"
#include "stores/list_file.h"
#include "stores/typed_url_store.h"
#include "win/ini_file.h"
#include "win/registry.h"

namespace {

using namespace kestrove;

constexpr char kBenchKey[] = "\\Software\\KestroveBench\\TypedURLs";

// The URL list in memory, standing for the address box.
class MemoryList : public UrlListView {
 public:
  std::vector<std::string> items;
  std::size_t Count() const override { return items.size(); }
  std::string Item(std::size_t i) const override { return items.at(i); }
  std::vector<std::string> Items() const override { return items; }
  void Append(const std::vector<std::string>& e) override { items.insert(items.end(), e.begin(), e.end()); }
  void Remove(std::size_t i) override { items.erase(items.begin() + static_cast<std::ptrdiff_t>(i)); }
  void Clear() override { items.clear(); }
  void Replace(const std::vector<std::string>& e) override { items = e; }
  int ItemIndex() const override { return -1; }
  std::string EditText() const override { return ""; }
  void SetEditText(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  std::string Caption() const override { return ""; }
  void SetCaption(const std::string&) override {}
};

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Action>
double Time(Action&& action) {
  const double start = Seconds();
  action();
  return Seconds() - start;
}

std::vector<std::string> MakeList(std::size_t count) {
  std::vector<std::string> list;
  for (std::size_t i = 1; i <= count; ++i) {
    list.push_back("http://www" + std::to_string(i % 97) + ".example.jp/path/" + std::to_string(i) +
                   "/index.html?q=\x95\x5C\x8E\xA6");
  }
  return list;
}

std::string BenchFolder() {
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp, n) + "KestroveBench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

int counter = 0;
std::string FreshFile(const std::string& folder) {
  const std::string path =
      folder + "list-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) + ".ul";
  DeleteFileA(path.c_str());
  return path;
}

void Check(bool ok, const char* what) {
  if (!ok) std::printf("  !! %s: the list did not come back whole\n", what);
}

void Row(const char* what, std::size_t count, double seconds, double baseline) {
  std::printf("  %-44s %6zu  %9.3f s", what, count, seconds);
  if (baseline > 0) std::printf("  (%.2fx the registry)", seconds / baseline);
  std::printf("\n");
}

void BenchListFiles(bool per_key) {
  win::TRegistryFactory registry;
  win::TIniFileFactory profiles;
  const std::string folder = BenchFolder();

  std::printf("List files next to the registry store (times of one run each)\n");
  for (const std::size_t count : {std::size_t{15}, std::size_t{1000}, std::size_t{10000}}) {
    const std::vector<std::string> list = MakeList(count);
    TypedUrlStore store(registry, kBenchKey);
    MemoryList view;

    const double registry_write = Time([&] { store.Save(list); });
    const double registry_reload = Time([&] { store.Load(view); });
    Check(view.items == list, "registry reload");

    const std::string file = FreshFile(folder);
    const double save_new = Time([&] { WriteListFile(profiles, file, list); });
    const double save_again = Time([&] { WriteListFile(profiles, file, list); });
    std::vector<std::string> reversed(list.rbegin(), list.rend());
    const double save_changed = Time([&] { WriteListFile(profiles, file, reversed); });
    std::optional<std::vector<std::string>> opened;
    const double open_young = Time([&] { opened = ReadListFile(profiles, file); });
    Check(opened == reversed, "open");
    Sleep(2500);
    const double open_aged = Time([&] { opened = ReadListFile(profiles, file); });
    Check(opened == reversed, "open after 2.5 s");

    std::printf("%zu entries\n", count);
    Row("registry write (WriteReg's store step)", count, registry_write, 0);
    Row("registry reload (Button1Click's store step)", count, registry_reload, 0);
    Row("save into a new file", count, save_new, registry_write);
    Row("save the same list again", count, save_again, registry_write);
    Row("save a changed list over it", count, save_changed, registry_write);
    Row("open, file just written", count, open_young, registry_reload);
    Row("open, file 2.5 s old", count, open_aged, registry_reload);

    if (per_key) {
      const std::string slow = FreshFile(folder);
      const double key_save = Time([&] {
        auto ini = profiles.Open(slow);
        WriteListEntriesKeyByKey(*ini, list);
      });
      std::vector<std::string> read;
      const double key_open = Time([&] {
        auto ini = profiles.Open(slow);
        read = ReadListEntriesKeyByKey(*ini);
      });
      Check(read == list, "per-key open");
      Row("save, one call per key", count, key_save, registry_write);
      Row("open, one call per key (file just written)", count, key_open, registry_reload);
      DeleteFileA(slow.c_str());
    }
    DeleteFileA(file.c_str());
    std::fflush(stdout);
  }
  auto cleanup = registry.Create();
  cleanup->DeleteKey("\\Software\\KestroveBench");
}

}  // namespace

int main(int argc, char** argv) {
  bool per_key = false;
  for (int i = 1; i < argc; ++i) per_key = per_key || std::strcmp(argv[i], "--per-key") == 0;
  BenchListFiles(per_key);
  return 0;
}
