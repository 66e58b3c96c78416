// The message of the kestrove::Exception an action throws, for tests that
// compare it.
#pragma once

#include <string>

#include "core/errors.h"

namespace kestrove {

// "" when the action throws none.
template <typename Action>
std::wstring ErrorOf(Action&& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return L"";
}

}  // namespace kestrove
