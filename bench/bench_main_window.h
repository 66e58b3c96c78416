// The program's real main window, made hidden as at start, with the commands
// on it, for the benches that time the program's own commands. The browser's
// history keys are moved to keys of the bench's own, so that a run leaves the
// user's history alone.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "adapters/module_path.h"
#include "adapters/profile_file.h"
#include "adapters/registry.h"
#include "commands/main_commands.h"
#include "core/names.h"
#include "toolkit/application.h"
#include "toolkit/window.h"
#include "ui/main_window.h"

namespace bench {

class BenchMainWindow {
 public:
  // `application_name` names the bench's window class family; the keys take
  // the browser's history and its typed times; `files`, when given, is where
  // the histories kept in files are.
  BenchMainWindow(const wchar_t* application_name, const wchar_t* history_key, const wchar_t* times_key,
                  kestrove::HistoryFiles* files = nullptr)
      : environment_{registry_,
                     profiles_,
                     [] { return kestrove::win::ExeName(); },
                     [] { return std::vector<std::wstring>{}; },
                     [] { return std::wstring(L"."); },
                     [] { return std::uint64_t{0}; }},
        application_(application_name, kestrove::name::kMainIcon) {
    environment_.places.moved = {{kestrove::name::kTypedUrlsKey, history_key}, {kestrove::name::kTypedUrlsTimeKey, times_key}};
    environment_.files = files;
    // The one place the benches name the main window's class.
    application_.CreateForm(kestrove::ui::g_main_window, environment_);
    window_ = kestrove::ui::g_main_window;
    commands_.emplace(*window_, environment_);
  }

  kestrove::MainFormPort& Window() { return *window_; }
  kestrove::MainCommands& Commands() { return *commands_; }
  HWND Child(int id) const { return kestrove::win::FindChild(window_->Handle(), id); }

 private:
  kestrove::win::SystemRegistryFactory registry_;
  kestrove::win::SystemProfileFactory profiles_;
  kestrove::CommandEnvironment environment_;
  kestrove::win::Application application_;
  kestrove::ui::MainWindow* window_ = nullptr;
  std::optional<kestrove::MainCommands> commands_;
};

}  // namespace bench
