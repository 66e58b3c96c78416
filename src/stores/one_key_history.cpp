#include "stores/one_key_history.h"

namespace kestrove {

HistoryStamp OneKeyStamp(RegistryFactory& registry, const std::wstring& key_path) {
  auto key = registry.Create();
  if (!key->OpenKey(key_path, false)) return {std::nullopt};
  return {key->LastWriteTime()};
}

}  // namespace kestrove
