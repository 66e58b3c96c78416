// Replacing a file whole: a copy beside it, changed, then renamed over it in
// one step, so that the file is at every moment either the old one or the new
// one. Paths are resolved to full paths first (a rename of relative paths is
// refused under Wine).
#pragma once

#include <optional>
#include <string>

namespace kestrove::win {

// A new file "kstXXXX.tmp" in the folder of `path` (GetTempFileNameW: a name
// no file had) holding a copy of the bytes of the file `path`, or empty when
// there is no such file; its full name. The copy is a plain file, whatever
// the file's attributes. Nothing when it cannot be made, and then no new file
// is left.
std::optional<std::wstring> CopyBeside(const std::wstring& path);

// Gives `copy` the attributes of the file `path`, when there is one, and
// renames it over `path` (MoveFileExW, replacing an existing file). The
// rename is the one step: when it fails, `path` is as it was.
bool ReplaceWith(const std::wstring& path, const std::wstring& copy);

// Deletes the file, read-only or not; nothing is reported.
void RemoveFile(const std::wstring& path);

}  // namespace kestrove::win
