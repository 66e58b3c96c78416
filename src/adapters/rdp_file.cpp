#include "adapters/rdp_file.h"

#include <windows.h>

#include <shlobj.h>

#include <limits>

#include "adapters/file_replacement.h"
#include "core/names.h"
#include "win/unique_handle.h"

namespace kestrove::win {
namespace {

// Files are opened with every sharing allowed (OpenShared), so that a Remote
// Desktop Connection writing the file meanwhile is not refused.
bool WriteAll(const std::wstring& path, const RdpBytes& bytes) {
  const UniqueKernelHandle file = OpenShared(path, GENERIC_WRITE, TRUNCATE_EXISTING);
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

// CSIDL_PERSONAL is the known folder FOLDERID_Documents. It is asked for by
// this older function because mingw-w64 declares SHGetKnownFolderPath without
// dllimport, and a direct call cannot go through the delay-loaded shell32.
std::optional<std::wstring> SystemRdpFile::Path() {
  wchar_t folder[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) return std::nullopt;
  return std::wstring(folder) + L"\\" + name::kRdpFile;
}

bool SystemRdpFile::Read(const std::wstring& path, std::optional<RdpBytes>& bytes) {
  bytes.reset();
  const UniqueKernelHandle file = OpenShared(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  // One read, of at most what a DWORD counts; the file is far smaller.
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > std::numeric_limits<DWORD>::max() / 2) return false;
  RdpBytes read(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!read.empty() && (!ReadFile(file.get(), read.data(), static_cast<DWORD>(read.size()), &got, nullptr) ||
                        got != read.size())) {
    return false;
  }
  bytes = std::move(read);
  return true;
}

bool SystemRdpFile::Replace(const std::wstring& path, const RdpBytes& bytes) {
  const std::optional<std::wstring> copy = CopyBeside(path);
  if (!copy) return false;
  if (WriteAll(*copy, bytes) && ReplaceWith(path, *copy)) return true;
  RemoveFile(*copy);
  return false;
}

}  // namespace kestrove::win
