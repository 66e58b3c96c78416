// A registry access object shaped like the operations the stores need. Each
// operation of a store creates one, uses it and releases it; releasing closes
// the open key. Paths that begin with "\" count from the root key. Names and
// data are UTF-16, as the registry stores them: nothing is lost on the way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrove {

enum class RootKey { CurrentUser, LocalMachine };

class Registry {
 public:
  virtual ~Registry() = default;

  // A new object works on HKEY_CURRENT_USER with full access and no key open.
  virtual void SetRootKey(RootKey root) = 0;

  // Opens the key with full access, creating it (non-volatile) when `create` is
  // set and it is missing. False, with no key open, when it is missing and
  // `create` is not set. A key that is there but cannot be opened so (access
  // denied), or cannot be created, leaves no key open and is RegistryError
  // naming the key (KeyName): "'%s' のデータの取得に失敗しました" without
  // `create`, "'%s' の設定に失敗しました" with it.
  virtual bool OpenKey(const std::wstring& path, bool create) = 0;
  // Opens the key for reading only, as a user may who cannot change it.
  // False, with no key open, when it is missing; a key that cannot be read
  // is the RegistryError of OpenKey without `create`. Writing or deleting
  // there fails as it does with no key open.
  virtual bool OpenKeyToRead(const std::wstring& path) = 0;
  // Closes the open key without flushing it; nothing when none is open.
  virtual void CloseKey() = 0;

  // The text of a REG_SZ or REG_EXPAND_SZ value (unexpanded) up to its first NUL
  // or the end of its data; empty when the value is missing or has no data.
  // Any other type with data: RegistryError "'%s' のデータ型が不正です".
  virtual std::wstring ReadString(const std::wstring& name) = 0;
  // Sets a REG_SZ value (text plus NUL). When it cannot, also when no key is
  // open: RegistryError "'%s' の設定に失敗しました".
  virtual void WriteString(const std::wstring& name, const std::wstring& value) = 0;

  // The data of a REG_BINARY value; nothing when the value is missing (or no
  // key is open). Any other type: RegistryError "'%s' のデータ型が不正です";
  // a value that cannot be read: RegistryError "'%s' のデータの取得に失敗しました".
  virtual std::optional<std::vector<std::uint8_t>> ReadBinary(const std::wstring& name) = 0;
  // Sets a REG_BINARY value. When it cannot, also when no key is open:
  // RegistryError "'%s' の設定に失敗しました".
  virtual void WriteBinary(const std::wstring& name, const std::vector<std::uint8_t>& data) = 0;
  // The names of the open key's values, in the registry's order; empty when
  // no key is open.
  virtual std::vector<std::wstring> ValueNames() = 0;

  // The names of the open key's subkeys; empty when no key is open.
  virtual std::vector<std::wstring> SubkeyNames() = 0;
  // When the open key was last changed (a FILETIME; setting or deleting a
  // value changes it). Nothing when no key is open or the system cannot say.
  virtual std::optional<std::uint64_t> LastWriteTime() = 0;

  // Deletes the key with all its values and subkeys at every depth; a path
  // without the leading "\" counts from the open key. False when it is
  // missing or could not be deleted; never throws.
  virtual bool DeleteKey(const std::wstring& path) = 0;
  // False when the value is missing or no key is open. A value that is there
  // but cannot be deleted: RegistryError "'%s' の設定に失敗しました".
  virtual bool DeleteValue(const std::wstring& name) = 0;
};

// A key path as the error messages name it: without the leading "\".
inline std::wstring KeyName(const std::wstring& path) {
  return !path.empty() && path.front() == L'\\' ? path.substr(1) : path;
}

class RegistryFactory {
 public:
  virtual ~RegistryFactory() = default;
  virtual std::unique_ptr<Registry> Create() = 0;
};

}  // namespace kestrove
