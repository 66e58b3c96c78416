// What the end-to-end tests' reader DLLs share (menu_reader, control_reader).
// The test process loads the DLL itself and hooks the program's window thread
// with it (SetWindowsHookExW, WH_GETMESSAGE); the system then loads the DLL
// into the program on that thread, the next time it takes a message. There
// DllMain reads what the DLL reads, writes it as UTF-16 into <dll name>.txt
// beside the DLL (whole, under its final name at once) and refuses to stay
// loaded: the reading runs on the program's own window thread, and no thread
// of the program is made or ended for it. In any other process (the test's)
// the DLL loads and does nothing.
#pragma once

#include <windows.h>

#include <string>

namespace kestrove::e2e::reader {

// The exported hook procedure's name. It is never called: the DLL does not
// stay loaded in the program.
inline constexpr char kHookProcName[] = "ReaderHook";

// The program's main window, when this process is the program; null in any
// other process.
HWND ProgramMainWindow();

// What this DLL reads, on the program's window thread; defined by each DLL.
std::wstring Read();

}  // namespace kestrove::e2e::reader
