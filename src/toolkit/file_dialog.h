// The system's common file dialogs for opening and saving a file, with the
// settings of a classic toolkit's dialog components: a filter written as
// "description|pattern|description|pattern", a default extension, a title,
// and the file name and filter choice of the last use kept for the next.
// Every text is UTF-16, so a path may hold any character.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

namespace kestrove::win {

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  // Empty: the system's own title for the kind of dialog.
  std::wstring Title;
  // Pairs of description and pattern, each part ended by "|" but the last.
  std::wstring Filter;
  // Appended to a name typed without an extension; given as "*.ul", ".ul" or
  // "ul".
  std::wstring DefaultExt;
  // In: the name the dialog starts with. Out: the chosen file's full path.
  std::wstring FileName;
  // The filter choice, counted from 1.
  DWORD FilterIndex = 1;

  // Shows the dialog, modal to `owner`. True when the user chose a file
  // (FileName and FilterIndex then hold the choice); false when the user
  // cancelled or the dialog could not be shown, and nothing changes.
  bool Execute(HWND owner);

 protected:
  FileDialog() = default;
  // GetOpenFileNameW or GetSaveFileNameW.
  virtual BOOL Show(OPENFILENAMEW& settings) = 0;
};

// Hidden read-only box, resizable, the chosen file need not exist.
class OpenDialog final : public FileDialog {
 protected:
  BOOL Show(OPENFILENAMEW& settings) override;
};

// Resizable; the system asks before a chosen file that exists is replaced
// (No goes back to the dialog).
class SaveDialog final : public FileDialog {
 protected:
  BOOL Show(OPENFILENAMEW& settings) override;
};

// The filter in the system's form: every "|" becomes a zero character, and the
// whole ends in two zero characters.
std::wstring SystemFilter(const std::wstring& filter);

// The extension as the system wants it, without "*" or "."; "*.ul" as given
// would make the system append ".*.ul".
std::wstring SystemDefaultExt(const std::wstring& default_ext);

}  // namespace kestrove::win
