// The shapes a registry format's codec speaks in: how it reads a value by
// name, and the ordered writes and deletes that replace a history.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stores/registry.h"

namespace kestrove {

// The text of the open key's value of that name, "" when it is missing or
// empty. May throw, as Registry::ReadString does.
using ValueLookup = std::function<std::wstring(const std::wstring& name)>;
// Takes the next entry read, in order.
using EntryTaker = std::function<void(std::wstring entry)>;

struct ValueWrite {
  std::wstring name;
  std::wstring text;
  bool operator==(const ValueWrite&) const = default;
};

// Every clear, every write in order, then every delete.
struct WritePlan {
  // Values outside the history that a write would bring into it.
  std::vector<std::wstring> clears;
  std::vector<ValueWrite> writes;
  std::vector<std::wstring> deletes;
};

// Runs the plan on the open key. The first change that fails stops it
// (RegistryError), so no delete runs before every write has been done.
void ApplyWritePlan(Registry& registry, const WritePlan& plan);

}  // namespace kestrove
