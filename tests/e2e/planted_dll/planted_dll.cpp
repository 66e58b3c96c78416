// A DLL that only says it was loaded. The end-to-end tests build it under the
// names of the DLLs kestro.exe loads and put the copies beside the program:
// when a process maps one and runs its entry point, the file "<dll>.loaded"
// appears beside it, holding the path of the process's executable.
//
// Built without the C runtime (its only import is kernel32), so that a copy
// named after a runtime DLL does not import itself.
#include <windows.h>

extern "C" BOOL WINAPI PlantedDllMain(HINSTANCE module, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char marker[MAX_PATH + 8];
  const DWORD length = GetModuleFileNameA(module, marker, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return TRUE;
  lstrcatA(marker, ".loaded");
  char process[MAX_PATH];
  const DWORD process_length = GetModuleFileNameA(nullptr, process, MAX_PATH);
  HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, process, process_length, &written, nullptr);
    CloseHandle(file);
  }
  return TRUE;
}
