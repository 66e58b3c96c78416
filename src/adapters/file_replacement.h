// Replacing a file whole: a copy beside it, changed, then renamed over it in
// one step, so that the file is at every moment either the old one or the new
// one. Paths are resolved to full paths first (a rename of relative paths is
// refused under Wine), and through symbolic links to the file itself: the
// file a link points to is replaced, and the link stays.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "win/unique_handle.h"

namespace kestrove::win {

// The file opened with `access`, every sharing allowed (reading, writing and
// deleting by others); null when it cannot be.
UniqueKernelHandle OpenShared(const std::wstring& path, DWORD access, DWORD disposition);

// What the copy's name adds to the file's own ("list.ul" -> "list.ul.kst").
inline constexpr wchar_t kCopySuffix[] = L".kst";

// The copy "<file>.kst" beside the file `path` names (links followed),
// holding a copy of the file's bytes, or empty when there is no such file; its
// full name. A copy left there by a save cut short is replaced: each file
// has the one name for its copy, so what a killed save leaves does not pile
// up. The copy is a new plain file, whatever the file's attributes, and
// whatever was at its name (a symbolic link there is replaced, never written
// through). Nothing when it cannot be made (then no copy is left), and when
// its full name would not be shorter than MAX_PATH: the profile functions,
// which write the copy, answer success for a longer name and write nothing.
std::optional<std::wstring> CopyBeside(const std::wstring& path);

// An empty plain file "<file>.kst" beside the file `path` names (links
// followed), for a new version written whole; its full name, or nothing when
// it cannot be made.
std::optional<std::wstring> EmptyCopyBeside(const std::wstring& path);

// Gives `copy` the attributes of the file `path` names (links followed),
// when there is one, and renames it over that file (MoveFileExW, replacing an
// existing file). The rename is the one step: when it fails, the file is as
// it was.
bool ReplaceWith(const std::wstring& path, const std::wstring& copy);

// Deletes the file, read-only or not; nothing is reported.
void RemoveFile(const std::wstring& path);

}  // namespace kestrove::win
