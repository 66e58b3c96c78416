#include "adapters/file_replacement.h"

#include <windows.h>

#include <cwchar>
#include <string_view>

#include "win/unique_handle.h"

namespace kestrove::win {

UniqueKernelHandle OpenShared(const std::wstring& path, DWORD access, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

namespace {

std::optional<std::wstring> FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return full;
}

// The path the system gives for an open file, "\\?\C:\..." or
// "\\?\UNC\server\share\...", without its prefix; nothing when it gives none.
std::optional<std::wstring> OwnPath(HANDLE file) {
  // Asked with no buffer, the call answers the size it needs, its NUL included.
  const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, VOLUME_NAME_DOS);
  if (size == 0) return std::nullopt;
  std::wstring own(size, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(file, own.data(), size, VOLUME_NAME_DOS);
  if (length == 0 || length >= size) return std::nullopt;
  own.resize(length);
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\", kLocal = L"\\\\?\\";
  if (own.starts_with(kUnc)) return L"\\\\" + own.substr(kUnc.size());
  if (own.starts_with(kLocal)) return own.substr(kLocal.size());
  return own;
}

// The file a save through `path` replaces, as a full path: where `path` is a
// symbolic link, or reached through one, the file the link points to, so the
// rename puts the new file in that file's place and leaves the link. A file
// that cannot be opened (a new one), or whose own path the system cannot give,
// is replaced at the full path.
std::optional<std::wstring> ReplacedFile(const std::wstring& path) {
  const std::optional<std::wstring> full = FullPath(path);
  if (!full) return std::nullopt;
  // Opened for no access at all: only to ask for its own path.
  const UniqueKernelHandle file = OpenShared(*full, 0, OPEN_EXISTING);
  if (!file) return full;
  return OwnPath(file.get()).value_or(*full);
}

// A new plain file at `name`, holding the bytes of `source` or empty when
// there is none; never one that was there already. False when it cannot be
// made; a file this made and could not finish is removed.
bool MakeNew(const std::wstring& name, const std::optional<std::wstring>& source) {
  if (!source) return static_cast<bool>(OpenShared(name, GENERIC_WRITE, CREATE_NEW));
  if (!CopyFileW(source->c_str(), name.c_str(), TRUE)) return false;
  // The copy takes the file's attributes, read-only among them: the profile
  // functions could not write it.
  if (SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL)) return true;
  RemoveFile(name);
  return false;
}

// Renames `fresh` over whatever is at `name`, which itself is neither opened
// nor deleted: under Wine both reach the file a symbolic link points to, where
// the rename replaces the link. A read-only file there (a copy a save cut
// short left, with the file's attributes) is made writable first.
bool RenameOver(const std::wstring& fresh, const std::wstring& name) {
  if (MoveFileExW(fresh.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) &&
         MoveFileExW(fresh.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// A name in `copy`'s folder that nothing holds, for making the copy under
// before it takes its own name; nothing when none is found.
std::optional<std::wstring> FreeNameBeside(const std::wstring& copy) {
  const std::wstring folder = copy.substr(0, copy.find_last_of(L'\\') + 1);
  for (unsigned tries = 0; tries < 100; ++tries) {
    wchar_t name[32];
    swprintf(name, 32, L"~kst%lx-%u.tmp", GetCurrentProcessId(), tries);
    const std::wstring candidate = folder + name;
    if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

// What the copy's name holds is never written through: a symbolic link
// planted there would pass the write on to the file it points to, which the
// rename then moves into the list file's place. Where nothing is there, the
// copy is made new under its name; where something is (a copy a save cut
// short left, or anything else), the copy is made under a free name and
// renamed over it.
std::optional<std::wstring> CopyBeside(const std::wstring& path) {
  const std::optional<std::wstring> file = ReplacedFile(path);
  if (!file) return std::nullopt;
  const std::wstring copy = *file + kCopySuffix;
  if (copy.size() >= MAX_PATH) return std::nullopt;
  std::optional<std::wstring> source = *file;
  if (GetFileAttributesW(file->c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) {
    source.reset();
  }
  if (GetFileAttributesW(copy.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) {
    if (MakeNew(copy, source)) return copy;
    return std::nullopt;
  }
  const std::optional<std::wstring> fresh = FreeNameBeside(copy);
  if (!fresh || !MakeNew(*fresh, source)) return std::nullopt;
  if (RenameOver(*fresh, copy)) return copy;
  RemoveFile(*fresh);
  return std::nullopt;
}

std::optional<std::wstring> EmptyCopyBeside(const std::wstring& path) {
  const std::optional<std::wstring> file = ReplacedFile(path);
  if (!file) return std::nullopt;
  const std::wstring copy = *file + kCopySuffix;
  SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!OpenShared(copy, GENERIC_WRITE, CREATE_ALWAYS)) return std::nullopt;
  return copy;
}

// The profile functions rewrite the copy as a plain file: it takes the file's
// attributes (hidden, read-only, ...) only now, just before the rename.
//
// A file that another program has open cannot be replaced, whatever sharing
// it allows. Readers such as a virus scanner, an indexer or a sync client
// hold it only for a moment, so a refused rename is tried again for about
// half a second before the save fails.
bool ReplaceWith(const std::wstring& path, const std::wstring& copy) {
  const std::optional<std::wstring> target = ReplacedFile(path), replacement = FullPath(copy);
  if (!target || !replacement) return false;
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !SetFileAttributesW(replacement->c_str(), attributes)) return false;
  constexpr int kRenameTries = 20;
  constexpr DWORD kRenamePauseMs = 25;
  for (int tries = 1;; ++tries) {
    if (MoveFileExW(replacement->c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || tries == kRenameTries) return false;
    Sleep(kRenamePauseMs);
  }
}

void RemoveFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

}  // namespace kestrove::win
