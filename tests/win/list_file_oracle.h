// What reading a list file one platform call per key gives, each call with
// room for a value of any length: the reference the whole-section read is
// compared with.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/names.h"
#include "stores/entry_name.h"

namespace kestrove {

inline std::vector<std::wstring> ReadListEntriesKeyByKey(const std::wstring& path) {
  constexpr DWORD kRoom = 1 << 20;
  std::vector<wchar_t> buffer(kRoom);
  std::vector<std::wstring> entries;
  for (;;) {
    const std::wstring key = EntryName(entries.size() + 1);
    const DWORD length =
        GetPrivateProfileStringW(name::kListSection, key.c_str(), L"", buffer.data(), kRoom, path.c_str());
    if (length == 0) return entries;
    entries.emplace_back(buffer.data(), length);
  }
}

}  // namespace kestrove
