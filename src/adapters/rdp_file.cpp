#include "adapters/rdp_file.h"

#include <windows.h>

#include <shlobj.h>

#include <limits>

#include "adapters/file_replacement.h"
#include "core/names.h"
#include "win/unique_handle.h"

namespace kestrove::win {
namespace {

// FOLDERID_Documents.
constexpr GUID kDocumentsFolder = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};

// Opened with every sharing allowed, so that a Remote Desktop Connection
// writing the file meanwhile is not refused.
UniqueKernelHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool WriteAll(const std::wstring& path, const FileBytes& bytes) {
  const UniqueKernelHandle file = Open(path, GENERIC_WRITE, TRUNCATE_EXISTING);
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

std::optional<std::wstring> SystemRdpFile::Path() {
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(kDocumentsFolder, 0, nullptr, &folder);
  std::optional<std::wstring> path;
  if (SUCCEEDED(result) && folder) path = std::wstring(folder) + L"\\" + name::kRdpFile;
  // Freed whether or not the call succeeded, as the shell asks.
  CoTaskMemFree(folder);
  return path;
}

bool SystemRdpFile::Read(const std::wstring& path, std::optional<FileBytes>& bytes) {
  bytes.reset();
  const UniqueKernelHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > std::numeric_limits<DWORD>::max() / 2) return false;
  FileBytes read(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!read.empty() && (!ReadFile(file.get(), read.data(), static_cast<DWORD>(read.size()), &got, nullptr) ||
                        got != read.size())) {
    return false;
  }
  bytes = std::move(read);
  return true;
}

bool SystemRdpFile::Replace(const std::wstring& path, const FileBytes& bytes) {
  const std::optional<std::wstring> copy = CopyBeside(path);
  if (!copy) return false;
  if (WriteAll(*copy, bytes) && ReplaceWith(path, *copy)) return true;
  RemoveFile(*copy);
  return false;
}

}  // namespace kestrove::win
