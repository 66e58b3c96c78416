// What another process cannot read from outside: its menus and some controls'
// contents under Wine. A helper DLL beside the test program is loaded into the
// program and reads it there.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace kestrove::driver {

// Loads the helper DLL `helper_name` (beside the test program) into the
// running program, where it reads what another process cannot and writes it
// as UTF-16 lines into a file beside itself; answers those lines. The helper
// leaves the program once it has written.
std::vector<std::string> ReadInProgram(const App& app, const std::string& helper_name);

// The texts of the main window's menu: each item of the menu bar followed by
// its submenu's items, indented by two spaces ("-" for a separator; a
// checked item ends in " (o)" with the radio mark, " (v)" with a tick; a
// greyed one in " (greyed)"), read
// by menu_reader.dll.
std::vector<std::string> MenuTexts(const App& app);

}  // namespace kestrove::driver
