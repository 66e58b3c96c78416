#include "adapters/system_history_files.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

#include "adapters/file_replacement.h"
#include "core/errors.h"
#include "core/texts.h"
#include "win/unique_handle.h"

namespace kestrove::win {
namespace {

[[noreturn]] void ThrowCannotWrite(const std::wstring& path) {
  throw HistoryFileError(FormatText(text::kErrorCannotWriteFile, path));
}

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

class FileSource final : public ByteSource {
 public:
  FileSource(UniqueKernelHandle file, std::wstring path) : file_(std::move(file)), path_(std::move(path)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(file_.get(), buffer, asked, &got, nullptr)) {
      throw HistoryFileError(FormatText(text::kErrorCannotGetData, path_));
    }
    return got;
  }

 private:
  UniqueKernelHandle file_;
  std::wstring path_;
};

// The new bytes go into the copy beside the file, in large writes.
class CopyReplacement final : public FileReplacement {
 public:
  CopyReplacement(std::wstring path, std::wstring copy, UniqueKernelHandle file)
      : path_(std::move(path)), copy_(std::move(copy)), file_(std::move(file)) {
    buffer_.reserve(kBuffer);
  }
  ~CopyReplacement() override {
    if (file_) {
      file_.reset();
      RemoveFile(copy_);
    }
  }

  // Long bytes go straight to the file, the short ones gathered first.
  void Write(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > kBuffer || bytes.size() >= kBuffer / 4) Flush();
    if (bytes.size() >= kBuffer / 4) {
      Put(bytes);
    } else {
      buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
  }

  void Commit() override {
    Flush();
    file_.reset();
    if (!ReplaceWith(path_, copy_)) {
      RemoveFile(copy_);
      ThrowCannotWrite(path_);
    }
  }

 private:
  static constexpr std::size_t kBuffer = 1 << 20;

  void Flush() {
    Put(std::string_view(buffer_.data(), buffer_.size()));
    buffer_.clear();
  }
  void Put(std::string_view bytes) {
    while (!bytes.empty()) {
      DWORD put = 0;
      const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!WriteFile(file_.get(), bytes.data(), size, &put, nullptr) || put == 0) ThrowCannotWrite(path_);
      bytes.remove_prefix(put);
    }
  }

  std::wstring path_, copy_;
  UniqueKernelHandle file_;
  std::vector<char> buffer_;
};

class HeldMutex final : public HeldLock {
 public:
  explicit HeldMutex(UniqueKernelHandle mutex) : mutex_(std::move(mutex)) {}
  ~HeldMutex() override { ReleaseMutex(mutex_.get()); }

 private:
  UniqueKernelHandle mutex_;
};

// Makes every folder on the way to the file `path` that is missing.
void MakeFolders(const std::wstring& path) {
  for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);  // one that is there already answers an error
  }
}

}  // namespace

// The headers declare SHGetKnownFolderPath without dllimport, so a call of it
// would be a direct one, which the delay-loaded shell32 of the 32-bit build
// cannot serve: it is looked up in shell32 from the system folder instead.
std::wstring SystemHistoryFiles::RoamingAppData() {
  using GetKnownFolderPath = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
  constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
  const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, kSearchSystem32);
  if (!shell) return L"";
  const auto get = reinterpret_cast<GetKnownFolderPath>(
      reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath")));
  PWSTR folder = nullptr;
  std::wstring path;
  if (get && SUCCEEDED(get(FOLDERID_RoamingAppData, 0, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  FreeLibrary(shell);
  return path;
}

std::wstring SystemHistoryFiles::LowerCase(const std::wstring& path) {
  if (path.empty()) return path;
  std::wstring lower(path.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, path.c_str(), static_cast<int>(path.size()),
                                   lower.data(), static_cast<int>(lower.size()), nullptr, nullptr, 0);
  if (length <= 0) return path;
  lower.resize(static_cast<std::size_t>(length));
  return lower;
}

std::optional<FileStamp> SystemHistoryFiles::StampOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return FileStamp{(std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                   (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

std::unique_ptr<ByteSource> SystemHistoryFiles::OpenToRead(const std::wstring& path) {
  // PowerShell appends with the file shared for reading; this reader lets it
  // append, and the file be replaced, while it reads.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (Missing(GetLastError())) return nullptr;
    throw HistoryFileError(FormatText(text::kErrorCannotGetData, path));
  }
  return std::make_unique<FileSource>(UniqueKernelHandle(file), path);
}

std::unique_ptr<FileReplacement> SystemHistoryFiles::Replace(const std::wstring& path) {
  MakeFolders(path);
  const std::optional<std::wstring> copy = EmptyCopyBeside(path);
  if (!copy) ThrowCannotWrite(path);
  const HANDLE file = CreateFileW(copy->c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    RemoveFile(*copy);
    ThrowCannotWrite(path);
  }
  return std::make_unique<CopyReplacement>(path, *copy, UniqueKernelHandle(file));
}

std::unique_ptr<HeldLock> SystemHistoryFiles::Lock(const std::wstring& name, unsigned wait_ms) {
  UniqueKernelHandle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
  if (!mutex) return nullptr;
  const DWORD waited = WaitForSingleObject(mutex.get(), wait_ms);
  // An owner that ended without releasing it leaves it abandoned, and taken.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return nullptr;
  return std::make_unique<HeldMutex>(std::move(mutex));
}

bool ProcessRunning(std::span<const wchar_t* const> names) {
  const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (taken == INVALID_HANDLE_VALUE) return false;
  const UniqueKernelHandle snapshot(taken);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    for (const wchar_t* name : names) {
      if (CompareStringOrdinal(entry.szExeFile, -1, name, -1, TRUE) == CSTR_EQUAL) return true;
    }
  }
  return false;
}

}  // namespace kestrove::win
