// Which typed-address history the main window shows and edits.
#pragma once

namespace kestrove {

enum class History {
  Browser,   // Internet Explorer's typed addresses, with their typed times
  Explorer,  // File Explorer's typed paths
};

}  // namespace kestrove
