// Program entry: safe DLL loading; then a command for scripts, or the silent
// run with no window, or common controls, the application object with its two
// forms (it initialises COM when something first needs it), and the message
// loop.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include "app/command_line.h"
#include "app/process_console.h"
#include "app/script_command_line.h"
#include "commands/main_commands.h"
#include "commands/windowless_silent_run.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "ui/control_ids.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "toolkit/application.h"
#include "adapters/profile_file.h"
#include "adapters/explorer_windows.h"
#include "adapters/locale_info.h"
#include "adapters/module_path.h"
#include "adapters/rdp_file.h"
#include "adapters/registry.h"
#include "adapters/system_history_files.h"
#include "adapters/ui_language.h"

namespace {

// DLLs loaded on demand (by the shell, COM, the common dialogs) come from the
// system folder only, never from the current or the executable's folder.
// SetDefaultDllDirectories is missing on systems without KB2533623, so it is
// looked up rather than imported.
void RestrictDllSearch() {
  constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  auto set_directories =
      reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (set_directories) set_directories(kSearchSystem32);
}

std::uint64_t Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
}

// The usage when there is no console to write it to: the only message box
// of the command line for scripts.
void ShowUsageBox(const std::wstring& usage) {
  MessageBoxW(nullptr, usage.c_str(), kestrove::Localized(kestrove::text::kApplicationTitle).c_str(), MB_OK);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace kestrove;
  RestrictDllSearch();
  // Every text and the layout's font follow it, so it is fixed before any
  // window exists.
  SetLanguage(LanguageForUi(win::UserUiLanguageId()));

  // Declared in this order so that the forms go before the environment they
  // use.
  win::SystemRegistryFactory registry;
  win::SystemProfileFactory profiles;
  win::SystemRdpFile rdp_file;
  win::SystemHistoryFiles history_files;
  CommandEnvironment environment{
      registry,
      profiles,
      [] { return win::ExeName(); },
      [] { return CommandArguments(GetCommandLineW()); },
      [] { return win::DecimalSeparator(); },
      &Now,
      [](const std::wstring& path) { return win::FileExists(path); },
      &win::ExplorerWindowOpen,
  };
  environment.rdp_file = &rdp_file;
  environment.files = &history_files;
  environment.powershell_running = [] { return win::ProcessRunning(name::kPowerShellProcesses); };
  const CommandLineRequest request = ParseCommandLine(environment.arguments());
  if (request.kind != CommandLineRequest::Kind::Window) {
    win::ProcessConsole console;
    return RunCommandLineRequest(request, environment, console, &ShowUsageBox);
  }
  // A silent run that meets an error runs again with the window, which shows
  // it where it is met.
  if (IsSilentRun(environment.arguments()) && RunSilentlyWithoutWindow(environment)) return 0;

  SetProcessDPIAware();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    win::Application application(FromCp932(ui::kApplicationClass), name::kMainIcon);
    application.SetTitle(Localized(text::kApplicationTitle));
    application.CreateForm(ui::g_main_window, environment);
    application.CreateForm(ui::g_about_window);
    application.Run();
    // The message loop ends only after the closing steps have written the
    // history, the autostart value and the settings file (flushed when the
    // profile object was released). A silent run, which every log-on waits
    // for, then ends at once: the system takes the windows and COM down with
    // the process. An ordinary run tears down in order, releasing what the
    // about window may still hold.
    if (IsSilentRun(environment.arguments())) ExitProcess(0);
  } catch (const Exception& error) {
    // Only a window that could not be created gets here.
    MessageBoxW(nullptr, ErrorBoxText(error.Message()).c_str(), Localized(text::kApplicationTitle).c_str(),
                MB_ICONERROR | MB_OK);
    return 1;
  }
  return 0;
}
