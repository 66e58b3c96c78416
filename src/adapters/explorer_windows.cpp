/*
 * Asks the window manager for any top-level window of one class, whatever its title.
 */
#include "adapters/explorer_windows.h"

#include <windows.h>

namespace kestrove::win {

bool ExplorerWindowOpen() { return FindWindowW(L"CabinetWClass", nullptr) != nullptr; }

}  // namespace kestrove::win
