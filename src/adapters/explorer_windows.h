// Whether File Explorer has a window open: each of its windows keeps its own
// copy of the typed paths and writes it back when it closes.
#pragma once

namespace kestrove::win {

// True while a top-level window of File Explorer's class (CabinetWClass)
// exists, shown or not.
bool ExplorerWindowOpen();

}  // namespace kestrove::win
