// The registry access object over the Windows registry (ANSI functions).
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "stores/registry.h"
#include "win/hkey.h"

namespace kestrove::win {

// Works on HKEY_CURRENT_USER until SetRootKey changes it; opens and creates keys
// with KEY_ALL_ACCESS. A path that begins with "\" counts from the root key;
// any other path counts from the open key, or from the root when none is open.
// Releasing the object closes the open key.
class TRegistry : public Registry {
 public:
  TRegistry() = default;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  void SetRootKey(RootKey root) override;
  bool OpenKey(const std::string& path, bool create) override;
  void CloseKey() override;
  std::string ReadString(const std::string& name) override;
  void WriteString(const std::string& name, const std::string& value) override;
  bool DeleteKey(const std::string& path) override;
  bool DeleteValue(const std::string& name) override;

 private:
  HKEY BaseKey(bool from_root) const;
  LSTATUS QueryValue(const std::string& name, DWORD& type, DWORD& size);

  HKEY root_ = HKEY_CURRENT_USER;  // predefined: never closed
  UniqueHkey current_;
  // ReadString reads straight into this buffer and keeps it for the next value,
  // so a value that fits costs one query.
  std::unique_ptr<char[]> buffer_;
  std::size_t buffer_size_ = 0;
};

class TRegistryFactory : public RegistryFactory {
 public:
  std::unique_ptr<Registry> Create() override { return std::make_unique<TRegistry>(); }
};

}  // namespace kestrove::win
