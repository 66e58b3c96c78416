/*
 * Runs the system's open and save file dialogs. Execute converts the object's strings to the form
 * the dialog takes, then calls the Show override, which picks the open or the save function.
 * FileName and FilterIndex go in as starting values and are overwritten only when the dialog
 * succeeds.
 */
#include "win/file_dialog.h"

#include <algorithm>
#include <vector>

#include "core/mbcs.h"

namespace kestrove::win {
namespace {

// Room for any path the system can hand back, long paths included.
constexpr std::size_t kFileNameBuffer = 32 * 1024;

}  // namespace

std::string SystemFilter(const std::string& filter) {
  std::string result;
  result.reserve(filter.size() + 2);
  for (std::size_t i = 0; i < filter.size(); ++i) {
    const char c = filter[i];
    // The second byte of a double-byte character can equal '|', so the pair is copied whole and
    // not taken for a separator.
    if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < filter.size()) {
      result += c;
      result += filter[++i];
    } else {
      result += c == '|' ? '\0' : c;
    }
  }
  // An empty string ends the list: "Text|*.txt" becomes "Text\0*.txt\0\0".
  result.append(2, '\0');
  return result;
}

std::string SystemDefaultExt(const std::string& default_ext) {
  std::size_t start = 0;
  // "*.txt" and ".txt" both give "txt"; "*" gives an empty string, which Execute passes as NULL.
  if (default_ext.starts_with("*")) start = 1;
  if (default_ext.size() > start && default_ext[start] == '.') ++start;
  return default_ext.substr(start);
}

bool TFileDialog::Execute(HWND owner) {
  std::vector<char> file(kFileNameBuffer, '\0');
  // A longer name is cut to leave at least one NUL at the end.
  std::copy_n(FileName.begin(), std::min(FileName.size(), file.size() - 1), file.begin());
  const std::string filter = SystemFilter(Filter);
  const std::string default_ext = SystemDefaultExt(DefaultExt);

  OPENFILENAMEA settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  settings.nFilterIndex = FilterIndex;
  settings.lpstrFile = file.data();
  settings.nMaxFile = static_cast<DWORD>(file.size());
  settings.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  settings.lpstrDefExt = default_ext.empty() ? nullptr : default_ext.c_str();
  settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!Show(settings)) return false;  // cancelled, or CommDlgExtendedError() tells why not shown
  FileName = file.data();
  FilterIndex = settings.nFilterIndex;
  return true;
}

BOOL TOpenDialog::Show(OPENFILENAMEA& settings) { return GetOpenFileNameA(&settings); }

BOOL TSaveDialog::Show(OPENFILENAMEA& settings) { return GetSaveFileNameA(&settings); }

}  // namespace kestrove::win
