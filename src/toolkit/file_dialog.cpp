#include "toolkit/file_dialog.h"

#include <algorithm>
#include <vector>

namespace kestrove::win {
namespace {

// Room for any path the system can hand back, long paths included.
constexpr std::size_t kFileNameBuffer = 32 * 1024;

}  // namespace

std::wstring SystemFilter(const std::wstring& filter) {
  std::wstring result = filter;
  std::replace(result.begin(), result.end(), L'|', L'\0');
  result.append(2, L'\0');
  return result;
}

std::wstring SystemDefaultExt(const std::wstring& default_ext) {
  std::size_t start = 0;
  if (default_ext.starts_with(L'*')) start = 1;
  if (default_ext.size() > start && default_ext[start] == L'.') ++start;
  return default_ext.substr(start);
}

bool FileDialog::Execute(HWND owner) {
  std::vector<wchar_t> file(kFileNameBuffer, L'\0');
  std::copy_n(FileName.begin(), std::min(FileName.size(), file.size() - 1), file.begin());
  const std::wstring filter = SystemFilter(Filter);
  const std::wstring default_ext = SystemDefaultExt(DefaultExt);

  OPENFILENAMEW settings{};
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

BOOL OpenDialog::Show(OPENFILENAMEW& settings) { return GetOpenFileNameW(&settings); }

BOOL SaveDialog::Show(OPENFILENAMEW& settings) {
  settings.Flags |= OFN_OVERWRITEPROMPT;
  return GetSaveFileNameW(&settings);
}

}  // namespace kestrove::win
