#include <string>
#include <unordered_set>
#include <vector>

#include "commands/main_commands.h"
#include "list/matching_entries.h"

namespace kestrove {

void MainCommands::DeleteMatching() {
  const std::vector<std::wstring> removed =
      DeleteMatchingEntries(form_, [this](const std::wstring& question) { return form_.AskYesNo(question); });
  if (removed.empty()) return;
  // A removed text stays listed only when the list held repeats (after a
  // reload that failed part way); that copy keeps its data.
  const std::vector<std::wstring> left = form_.Items();
  const std::unordered_set<std::wstring> listed(left.begin(), left.end());
  for (const std::wstring& entry : removed) {
    if (!listed.contains(entry)) Editor().Forget(entry);
  }
}

}  // namespace kestrove
