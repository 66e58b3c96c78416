// The option "clear the history at every log-on": the settings file kestro.ini
// beside the executable, and the autostart value under HKEY_LOCAL_MACHINE's run
// key that starts the program with "/s".
#pragma once

#include <optional>
#include <string>

#include "stores/profile_file.h"
#include "stores/registry.h"

namespace kestrove {

struct SettingsLocation {
  std::string exe_folder;  // with its trailing "\" (or ":")
  std::string run_key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\run";
};

// The settings file's path: the executable folder followed by "kestro.ini".
std::string SettingsFilePath(const std::string& exe_folder);

// The autostart command line: the quoted full path of kestro.exe in the
// executable folder, a blank, "/s".
std::string AutostartCommand(const std::string& exe_folder);

// The stored option, or nothing when the file holds no value for it. A value
// that is not a truth value throws EConvertError.
std::optional<bool> ReadStartUpOption(ProfileFactory& profiles, const std::string& exe_folder,
                                      const std::string& decimal_separator);

// Rewrites the autostart value (deleted, then written when `checked`) and then
// the settings file. Throws ERegistryException or EIniFileException; the
// settings file is not written after a registry error.
void SaveStartUpOption(RegistryFactory& registry, ProfileFactory& profiles,
                       const SettingsLocation& where, bool checked);

}  // namespace kestrove
