#include "stores/value_plan.h"

namespace kestrove {

void ApplyWritePlan(Registry& registry, const WritePlan& plan) {
  for (const std::wstring& name : plan.clears) registry.DeleteValue(name);
  for (const ValueWrite& write : plan.writes) registry.WriteString(write.name, write.text);
  for (const std::wstring& name : plan.deletes) registry.DeleteValue(name);
}

}  // namespace kestrove
