// What reading a list file one platform call per key gives: the reference the
// whole-section read is compared with.
#pragma once

#include <string>
#include <vector>

#include "core/names.h"
#include "stores/entry_name.h"
#include "stores/profile_file.h"

namespace kestrove {

inline std::vector<std::wstring> ReadListEntriesKeyByKey(ProfileFile& file) {
  std::vector<std::wstring> entries;
  for (std::wstring entry = file.ReadString(name::kListSection, EntryName(1), L""); !entry.empty();
       entry = file.ReadString(name::kListSection, EntryName(entries.size() + 1), L"")) {
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace kestrove
