// The commands against the fake platform and window, as the host suites use
// them: the registry, the settings file's profile, the clock and the command
// line, with the window's clicks wired to the commands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/main_commands.h"
#include "fakes/fakes.h"
#include "fakes/history_files_fake.h"

namespace kestrove::fake {

class CommandFixture : public testing::Test {
 protected:
  static constexpr std::uint64_t kNow = 0x01DC'1234'5678'9ABC;

  CommandFixture() {
    form.on_click_clear_all = [this] { commands.ClearAll(); };
    form.on_click_write = [this] { commands.Write(); };
    env.files = &files;
  }

  // A key of HKEY_CURRENT_USER as the fake registry names it.
  static std::wstring Key(const wchar_t* path) { return RegistryData::Path(RootKey::CurrentUser, path); }

  RegistryFactory registry;
  RegistryData& data = registry.data;
  ProfileFactory profiles;
  HistoryFiles files;
  std::vector<std::wstring> arguments;
  std::uint64_t now = kNow;
  std::wstring exe_path = L"C:\\Kestrove\\kestro.exe";
  CommandEnvironment env{registry,
                         profiles,
                         [this] { return exe_path; },
                         [this] { return arguments; },
                         [] { return std::wstring(L"."); },
                         [this] { return now; },
                         [](const std::wstring&) { return false; }};
  Form form;
  MainCommands commands{form, env};
};

}  // namespace kestrove::fake
