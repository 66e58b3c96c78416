#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/texts.h"
#include "list/url_list.h"
#include "stores/list_file.h"

namespace kestrove {

void MainCommands::OpenListFile(const std::wstring& path) {
  const auto entries = ReadListFile(env_.profiles, path);
  if (!entries) return;
  times_.clear();
  form_.Replace(*entries);
  CleanUpList(form_);
  form_.SetStatus(FromCp932(text::kStatusFileRead));
  MarkUnchanged(form_);
}

void MainCommands::SaveListFile(const std::wstring& path) {
  WriteListFile(env_.profiles, path, form_.Items());
  CleanUpList(form_);
  form_.SetStatus(FromCp932(text::kStatusFileWritten));
  MarkUnchanged(form_);
}

}  // namespace kestrove
