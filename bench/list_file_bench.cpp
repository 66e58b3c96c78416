// Opening and saving list files of 10,000 and 100,000 entries through the
// program's list-file store, against the platform floor measured in the same
// run:
//   open: one GetPrivateProfileSectionW of the whole section into a buffer
//         sized from the file;
//   save: one WritePrivateProfileSectionW of the whole section, its text
//         prepared beforehand.
// The wide calls, as the program's store uses them: the platform converts
// between the file's code page and UTF-16 for both alike.
// Every open and every save works on a file of its own, never touched before
// through the profile functions (Wine caches the profile files a process has
// used). A pair is one run of each, one right after the other, the order
// alternating; the ratio program / floor is taken pair by pair and printed as
// its median, quartiles and minimum-maximum. The lists opened and saved are
// checked outside the timed calls.
//
// Saving 100,000 entries is left out unless asked for: under Wine 8 one
// WritePrivateProfileSectionW of 100,000 keys takes over a minute (it looks
// each key up in the keys written before it), the program's save as long.
//
//   list_file_bench.exe [--pairs N] [--large-save-pairs M]
//     N pairs per size and operation (default 15); M pairs of 100,000-entry
//     saves (default 0)
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "list_file_fixture.h"
#include "stores/list_file.h"
#include "adapters/profile_file.h"

namespace {

using namespace bench;

// ---- the program's list-file store: the one place this bench calls it -------

// The store works on UTF-16; the paths are widened in the timed calls (one
// short string).
class ProgramListFiles {
 public:
  // The entries in one block, as the open command takes them.
  std::optional<kestrove::TextBlock> Open(const std::string& path) {
    return kestrove::ReadListFileEntries(profiles_, Wide(path));
  }
  void Save(const std::string& path, const std::vector<std::wstring>& entries) {
    kestrove::WriteListFile(profiles_, Wide(path), entries);
  }

 private:
  kestrove::win::SystemProfileFactory profiles_;
};

// ---- the rows ----------------------------------------------------------------------

void Measure(ProgramListFiles& program, FreshFiles& files, std::size_t count, int pairs, int save_pairs) {
  const std::vector<std::wstring> wide_list = MakeWideList(count);
  const std::wstring section_text = SectionText(wide_list);

  // Open: every run on a fresh copy of one file saved by the program.
  const std::string model = files.New();
  program.Save(model, wide_list);
  Pairs open;
  std::vector<wchar_t> buffer;
  for (int i = 0; i < pairs; ++i) {
    const std::string for_program = files.CopyOf(model);
    const std::string for_floor = files.CopyOf(model);
    std::optional<kestrove::TextBlock> opened;
    DWORD read = 0;
    open.Add([&] { opened = program.Open(for_program); }, [&] { read = FloorOpen(for_floor, buffer); });
    if (!opened || opened->Strings() != wide_list) Fail("the program's open did not give the list back");
    if (EntriesOf(buffer.data(), read) != wide_list) Fail("the floor's open did not give the list back");
  }

  // Save: every run into a new file; both files must come out the same.
  Pairs save;
  for (int i = 0; i < save_pairs; ++i) {
    const std::string for_program = files.New();
    const std::string for_floor = files.New();
    bool saved = false;
    save.Add([&] { program.Save(for_program, wide_list); }, [&] { saved = FloorSave(for_floor, section_text); });
    if (!saved) Fail("the floor's save failed");
    if (FileBytes(for_program) != FileBytes(for_floor)) Fail("the program saved other bytes than the floor");
  }
  open.Print("open", count);
  if (save_pairs > 0) {
    save.Print("save", count);
  } else {
    std::printf("  save  %7zu  not measured (--large-save-pairs M)\n", count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = IntOption(argc, argv, "--pairs", 15, 1);
  const int large_save_pairs = IntOption(argc, argv, "--large-save-pairs", 0, 0);
  std::printf("List files opened and saved through the program's list-file store, against one\n"
              "GetPrivateProfileSectionW (open) and one WritePrivateProfileSectionW (save) of the same section, each\n"
              "on a file of its own; %d pairs per row (100,000-entry save: %d), in alternating order. Ratio\n"
              "program / floor, pair by pair.\n\n",
              pairs, large_save_pairs);
  std::printf("  job   entries  median    quartiles         min-max           program    floor (medians)\n");
  std::fflush(stdout);
  ProgramListFiles program;
  FreshFiles files(BenchFolder());
  Measure(program, files, 10000, pairs, pairs);
  Measure(program, files, 100000, pairs, large_save_pairs);
  return 0;
}
