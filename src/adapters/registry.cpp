#include "adapters/registry.h"

#include <algorithm>
#include <cwchar>

#include "core/errors.h"
#include "core/texts.h"

namespace kestrove::win {
namespace {

// Most values (an address) fit the first buffer; a longer one grows it.
constexpr std::size_t kInitialBufferBytes = 1024;
// Each retry sizes the buffer from the size the query reported, so only a value
// that keeps growing between queries runs out of attempts.
constexpr int kMaxQueryAttempts = 4;
// A key name holds at most 255 characters, a value name at most 16383; each
// buffer has room for the terminating NUL too.
constexpr DWORD kKeyNameChars = 256;
constexpr DWORD kValueNameChars = 16384;

struct KeyPath {
  bool from_root;
  std::wstring sub;  // without the leading "\"
};

KeyPath SplitPath(const std::wstring& path) {
  if (!path.empty() && path.front() == L'\\') return {true, path.substr(1)};
  return {false, path};
}

std::vector<std::wstring> SubkeyNames(HKEY key) {
  std::vector<std::wstring> names;
  wchar_t name[kKeyNameChars];
  for (DWORD index = 0;; ++index) {
    DWORD length = kKeyNameChars;
    const LSTATUS status = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS ends the list
    names.emplace_back(name, wcsnlen(name, std::min(length, kKeyNameChars)));
  }
  return names;
}

// RegDeleteKeyW removes only a key without subkeys, so the subkeys go first,
// each with its own subkeys before it, from the last index to the first.
LSTATUS DeleteTree(HKEY parent, const std::wstring& sub) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(parent, sub.c_str(), 0, KEY_ALL_ACCESS, &opened) == ERROR_SUCCESS) {
    const UniqueHkey key(opened);
    const std::vector<std::wstring> children = SubkeyNames(key.get());
    for (auto child = children.rbegin(); child != children.rend(); ++child) DeleteTree(key.get(), *child);
  }
  return RegDeleteKeyW(parent, sub.c_str());
}

}  // namespace

HKEY SystemRegistry::BaseKey(bool from_root) const {
  return from_root || !current_ ? root_ : current_.get();
}

void SystemRegistry::SetRootKey(RootKey root) {
  const HKEY key = root == RootKey::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (key == root_) return;
  CloseKey();
  root_ = key;
}

bool SystemRegistry::OpenKey(const std::wstring& path, bool create) {
  const KeyPath where = SplitPath(path);
  const HKEY base = BaseKey(where.from_root);
  HKEY opened = nullptr;
  const LSTATUS status =
      create && !where.sub.empty()
          ? RegCreateKeyExW(base, where.sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &opened, nullptr)
          : RegOpenKeyExW(base, where.sub.c_str(), 0, KEY_ALL_ACCESS, &opened);
  // Replacing the open key closes it, also when the new one could not be opened.
  current_.reset(status == ERROR_SUCCESS ? opened : nullptr);
  if (status == ERROR_SUCCESS) return true;
  if (status == ERROR_FILE_NOT_FOUND && !create) return false;
  throw RegistryError(FormatText(create ? text::kErrorCannotSetValue : text::kErrorCannotGetData, KeyName(path)));
}

bool SystemRegistry::OpenKeyToRead(const std::wstring& path) {
  const KeyPath where = SplitPath(path);
  HKEY opened = nullptr;
  const LSTATUS status = RegOpenKeyExW(BaseKey(where.from_root), where.sub.c_str(), 0, KEY_READ, &opened);
  current_.reset(status == ERROR_SUCCESS ? opened : nullptr);
  if (status == ERROR_SUCCESS) return true;
  if (status == ERROR_FILE_NOT_FOUND) return false;
  throw RegistryError(FormatText(text::kErrorCannotGetData, KeyName(path)));
}

void SystemRegistry::CloseKey() { current_.reset(); }

// Reads the value into buffer_ and sets `size` to the bytes it holds there. On
// ERROR_MORE_DATA the query reports the size it needs; the buffer grows to that
// and the query is repeated.
LSTATUS SystemRegistry::QueryValue(const std::wstring& name, DWORD& type, DWORD& size) {
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<wchar_t[]>(kInitialBufferBytes / sizeof(wchar_t));
    buffer_bytes_ = kInitialBufferBytes;
  }
  for (int attempt = 1;; ++attempt) {
    size = static_cast<DWORD>(buffer_bytes_);
    const LSTATUS status = RegQueryValueExW(current_.get(), name.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(buffer_.get()), &size);
    if (status != ERROR_MORE_DATA || attempt == kMaxQueryAttempts) {
      // Only what lies inside the buffer can have been written.
      size = static_cast<DWORD>(std::min<std::size_t>(size, buffer_bytes_));
      return status;
    }
    const std::size_t needed = std::max<std::size_t>(size, buffer_bytes_ * 2);
    const std::size_t units = (needed + sizeof(wchar_t) - 1) / sizeof(wchar_t);
    buffer_ = std::make_unique_for_overwrite<wchar_t[]>(units);
    buffer_bytes_ = units * sizeof(wchar_t);
  }
}

std::wstring SystemRegistry::ReadString(const std::wstring& name) {
  if (!current_) return L"";
  DWORD type = REG_NONE;
  DWORD size = 0;
  const LSTATUS status = QueryValue(name, type, size);
  if (status == ERROR_FILE_NOT_FOUND) return L"";
  if (status != ERROR_SUCCESS) throw RegistryError(FormatText(text::kErrorCannotGetData, name));
  if (size == 0) return L"";
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    throw RegistryError(FormatText(text::kErrorWrongDataType, name));
  }
  // The data need not end in a NUL, nor in a whole unit: the text ends at the
  // first NUL or at the last whole unit. The units pass unchanged, a lone
  // surrogate too.
  const wchar_t* data = buffer_.get();
  const wchar_t* end = data + size / sizeof(wchar_t);
  return std::wstring(data, std::find(data, end, L'\0'));
}

void SystemRegistry::WriteString(const std::wstring& name, const std::wstring& value) {
  const LSTATUS status =
      current_ ? RegSetValueExW(current_.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)))
               : ERROR_INVALID_HANDLE;
  if (status != ERROR_SUCCESS) throw RegistryError(FormatText(text::kErrorCannotSetValue, name));
}

std::optional<std::vector<std::uint8_t>> SystemRegistry::ReadBinary(const std::wstring& name) {
  if (!current_) return std::nullopt;
  DWORD type = REG_NONE;
  DWORD size = 0;
  const LSTATUS status = QueryValue(name, type, size);
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (status != ERROR_SUCCESS) throw RegistryError(FormatText(text::kErrorCannotGetData, name));
  if (type != REG_BINARY) throw RegistryError(FormatText(text::kErrorWrongDataType, name));
  const auto* data = reinterpret_cast<const std::uint8_t*>(buffer_.get());
  return std::vector<std::uint8_t>(data, data + size);
}

void SystemRegistry::WriteBinary(const std::wstring& name, const std::vector<std::uint8_t>& data) {
  const LSTATUS status =
      current_ ? RegSetValueExW(current_.get(), name.c_str(), 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size()))
               : ERROR_INVALID_HANDLE;
  if (status != ERROR_SUCCESS) throw RegistryError(FormatText(text::kErrorCannotSetValue, name));
}

std::vector<std::wstring> SystemRegistry::ValueNames() {
  std::vector<std::wstring> names;
  if (!current_) return names;
  std::vector<wchar_t> name(kValueNameChars);
  for (DWORD index = 0;; ++index) {
    DWORD length = kValueNameChars;
    const LSTATUS status =
        RegEnumValueW(current_.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS ends the list
    names.emplace_back(name.data(), wcsnlen(name.data(), std::min(length, kValueNameChars)));
  }
  return names;
}

std::vector<std::wstring> SystemRegistry::SubkeyNames() {
  return current_ ? win::SubkeyNames(current_.get()) : std::vector<std::wstring>{};
}

std::optional<std::uint64_t> SystemRegistry::LastWriteTime() {
  FILETIME written{};
  if (!current_ || RegQueryInfoKeyW(current_.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, &written) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return (std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime;
}

bool SystemRegistry::DeleteKey(const std::wstring& path) {
  const KeyPath where = SplitPath(path);
  // An empty path names the base key itself: emptying the root (or the open
  // key) is never what a caller means.
  if (where.sub.empty()) return false;
  return DeleteTree(BaseKey(where.from_root), where.sub) == ERROR_SUCCESS;
}

bool SystemRegistry::DeleteValue(const std::wstring& name) {
  if (!current_) return false;
  const LSTATUS status = RegDeleteValueW(current_.get(), name.c_str());
  if (status == ERROR_FILE_NOT_FOUND) return false;
  if (status != ERROR_SUCCESS) throw RegistryError(FormatText(text::kErrorCannotSetValue, name));
  return true;
}

}  // namespace kestrove::win
