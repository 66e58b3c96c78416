#include "stores/one_key_history.h"

#include "core/errors.h"

namespace kestrove {

HistoryStamp OneKeyStamp(RegistryFactory& registry, const std::wstring& key_path) {
  return {StampOfKey(registry, key_path)};
}

KeyStamp StampOfKey(RegistryFactory& registry, const std::wstring& key_path) {
  auto key = registry.Create();
  try {
    if (!key->OpenKey(key_path, false)) return std::nullopt;
  } catch (const RegistryError&) {
    // A key that cannot be opened says nothing of when it changed; the
    // write that follows meets the refusal itself.
    return std::nullopt;
  }
  return key->LastWriteTime();
}

}  // namespace kestrove
