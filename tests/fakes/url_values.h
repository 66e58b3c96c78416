// A numbered history's values as its store writes them: url1 ... urlN, each
// REG_SZ with the text and one NUL, keyed by lower-case name as the fake
// registry keeps them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fakes/fakes.h"

namespace kestrove::fake {

inline std::map<std::wstring, RegistryData::Value> UrlValues(const std::vector<std::wstring>& texts) {
  std::map<std::wstring, RegistryData::Value> values;
  for (std::size_t i = 0; i < texts.size(); ++i) values[L"url" + std::to_wstring(i + 1)] = RegistryData::Sz(texts[i]);
  return values;
}

}  // namespace kestrove::fake
