#include "win/registry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/errors.h"
#include "core/texts.h"

namespace kestrove::win {
namespace {

// Most values (an address) fit the first buffer; a longer one grows it.
constexpr std::size_t kInitialBufferSize = 1024;
// Each retry sizes the buffer from the size the query reported, so only a value
// that keeps growing between queries runs out of attempts.
constexpr int kMaxQueryAttempts = 4;
// A key name holds at most 255 characters: 510 bytes in a double-byte code page.
constexpr DWORD kKeyNameBufferSize = 1024;

struct KeyPath {
  bool from_root;
  std::string sub;  // without the leading "\"
};

KeyPath SplitPath(const std::string& path) {
  if (!path.empty() && path.front() == '\\') return {true, path.substr(1)};
  return {false, path};
}

std::vector<std::string> SubkeyNames(HKEY key) {
  std::vector<std::string> names;
  char name[kKeyNameBufferSize];
  for (DWORD index = 0;; ++index) {
    DWORD length = kKeyNameBufferSize;
    const LSTATUS status = RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS ends the list
    names.emplace_back(name, strnlen(name, kKeyNameBufferSize));
  }
  return names;
}

// RegDeleteKeyA removes only a key without subkeys, so the subkeys go first,
// each with its own subkeys before it, from the last index to the first.
LSTATUS DeleteTree(HKEY parent, const std::string& sub) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(parent, sub.c_str(), 0, KEY_ALL_ACCESS, &opened) == ERROR_SUCCESS) {
    const UniqueHkey key(opened);
    const std::vector<std::string> children = SubkeyNames(key.get());
    for (auto child = children.rbegin(); child != children.rend(); ++child) DeleteTree(key.get(), *child);
  }
  return RegDeleteKeyA(parent, sub.c_str());
}

}  // namespace

HKEY TRegistry::BaseKey(bool from_root) const {
  return from_root || !current_ ? root_ : current_.get();
}

void TRegistry::SetRootKey(RootKey root) {
  const HKEY key = root == RootKey::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (key == root_) return;
  CloseKey();
  root_ = key;
}

bool TRegistry::OpenKey(const std::string& path, bool create) {
  const KeyPath where = SplitPath(path);
  const HKEY base = BaseKey(where.from_root);
  HKEY opened = nullptr;
  const LSTATUS status =
      create && !where.sub.empty()
          ? RegCreateKeyExA(base, where.sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &opened, nullptr)
          : RegOpenKeyExA(base, where.sub.c_str(), 0, KEY_ALL_ACCESS, &opened);
  // Replacing the open key closes it, also when the new one could not be opened.
  current_.reset(status == ERROR_SUCCESS ? opened : nullptr);
  return status == ERROR_SUCCESS;
}

void TRegistry::CloseKey() { current_.reset(); }

// Reads the value into buffer_ and sets `size` to the bytes it holds there. On
// ERROR_MORE_DATA the query reports the size it needs; the buffer grows to that
// and the query is repeated.
LSTATUS TRegistry::QueryValue(const std::string& name, DWORD& type, DWORD& size) {
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kInitialBufferSize);
    buffer_size_ = kInitialBufferSize;
  }
  for (int attempt = 1;; ++attempt) {
    size = static_cast<DWORD>(buffer_size_);
    const LSTATUS status = RegQueryValueExA(current_.get(), name.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(buffer_.get()), &size);
    if (status != ERROR_MORE_DATA || attempt == kMaxQueryAttempts) {
      // In double-byte code pages the reported size can exceed what was written.
      size = static_cast<DWORD>(std::min<std::size_t>(size, buffer_size_));
      return status;
    }
    const std::size_t needed = std::max<std::size_t>(size, buffer_size_ * 2);
    buffer_ = std::make_unique_for_overwrite<char[]>(needed);
    buffer_size_ = needed;
  }
}

std::string TRegistry::ReadString(const std::string& name) {
  if (!current_) return "";
  DWORD type = REG_NONE;
  DWORD size = 0;
  const LSTATUS status = QueryValue(name, type, size);
  if (status == ERROR_FILE_NOT_FOUND) return "";
  if (status != ERROR_SUCCESS) throw ERegistryException(FormatText(text::kErrorCannotGetData, name));
  if (size == 0) return "";
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    throw ERegistryException(FormatText(text::kErrorWrongDataType, name));
  }
  // The data need not end in a NUL; the text ends at the first one or at the end.
  const char* data = buffer_.get();
  return std::string(data, std::find(data, data + size, '\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  const LSTATUS status =
      current_ ? RegSetValueExA(current_.get(), name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1))
               : ERROR_INVALID_HANDLE;
  if (status != ERROR_SUCCESS) throw ERegistryException(FormatText(text::kErrorCannotSetValue, name));
}

bool TRegistry::DeleteKey(const std::string& path) {
  const KeyPath where = SplitPath(path);
  // An empty path names the base key itself: emptying the root (or the open
  // key) is never what a caller means.
  if (where.sub.empty()) return false;
  return DeleteTree(BaseKey(where.from_root), where.sub) == ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const std::string& name) {
  return current_ && RegDeleteValueA(current_.get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace kestrove::win
