// The registry access object over the Windows registry (wide functions: names
// and strings go to and from the registry as UTF-16, unchanged).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stores/registry.h"
#include "win/unique_handle.h"

namespace kestrove::win {

// Works on HKEY_CURRENT_USER until SetRootKey changes it; opens and creates keys
// with KEY_ALL_ACCESS. A path that begins with "\" counts from the root key;
// any other path counts from the open key, or from the root when none is open.
// Releasing the object closes the open key.
class SystemRegistry : public Registry {
 public:
  SystemRegistry() = default;
  SystemRegistry(const SystemRegistry&) = delete;
  SystemRegistry& operator=(const SystemRegistry&) = delete;

  void SetRootKey(RootKey root) override;
  bool OpenKey(const std::wstring& path, bool create) override;
  bool OpenKeyToRead(const std::wstring& path) override;
  void CloseKey() override;
  std::wstring ReadString(const std::wstring& name) override;
  void WriteString(const std::wstring& name, const std::wstring& value) override;
  std::optional<std::vector<std::uint8_t>> ReadBinary(const std::wstring& name) override;
  void WriteBinary(const std::wstring& name, const std::vector<std::uint8_t>& data) override;
  std::vector<std::wstring> ValueNames() override;
  std::vector<std::wstring> SubkeyNames() override;
  std::optional<std::uint64_t> LastWriteTime() override;
  bool DeleteKey(const std::wstring& path) override;
  bool DeleteValue(const std::wstring& name) override;

 private:
  HKEY BaseKey(bool from_root) const;
  LSTATUS QueryValue(const std::wstring& name, DWORD& type, DWORD& size);

  HKEY root_ = HKEY_CURRENT_USER;  // predefined: never closed
  UniqueHkey current_;
  // Values are read straight into this buffer, which is kept for the next
  // value, so a value that fits costs one query. Whole UTF-16 units, so that
  // a string needs no copy to be read as one; its size is counted in bytes.
  std::unique_ptr<wchar_t[]> buffer_;
  std::size_t buffer_bytes_ = 0;
};

class SystemRegistryFactory : public RegistryFactory {
 public:
  std::unique_ptr<Registry> Create() override { return std::make_unique<SystemRegistry>(); }
};

}  // namespace kestrove::win
