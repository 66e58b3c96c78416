#include <optional>
#include <vector>

#include "commands/main_commands.h"
#include "core/language.h"
#include "core/text_block.h"
#include "core/texts.h"
#include "list/entry_list.h"
#include "stores/list_file.h"

namespace kestrove {

// Both commands clean up the list they already hold rather than reading the
// address box back.
void MainCommands::OpenListFile(const std::wstring& path) {
  const std::optional<TextBlock> entries = ReadListFileEntries(env_.profiles, path);
  if (!entries) return;
  Editor().ForgetAll();
  ReplaceCleanedUp(form_, *entries);
  form_.SetStatus(Localized(text::kStatusFileRead));
  MarkUnchanged(form_);
}

void MainCommands::SaveListFile(const std::wstring& path) {
  const std::vector<std::wstring> items = form_.Items();
  WriteListFile(env_.profiles, path, items);
  CleanUpList(form_, items);
  form_.SetStatus(Localized(text::kStatusFileWritten));
  MarkUnchanged(form_);
}

}  // namespace kestrove
