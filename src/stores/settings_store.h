// The option "clear the history at every log-on": the settings file kestro.ini
// beside the executable, and the autostart value under HKEY_LOCAL_MACHINE's run
// key that starts the program with "/s". The settings file also remembers
// which history the window showed.
#pragma once

#include <optional>
#include <string>

#include "core/names.h"
#include "stores/profile_file.h"
#include "stores/registry.h"

namespace kestrove {

struct SettingsLocation {
  std::wstring exe_folder;  // with its trailing "\" (or ":")
  std::wstring run_key = name::kRunKey;
};

// The settings file's path: the executable folder followed by "kestro.ini".
std::wstring SettingsFilePath(const std::wstring& exe_folder);

// The autostart command line: the quoted full path of kestro.exe in the
// executable folder, a blank, "/s".
std::wstring AutostartCommand(const std::wstring& exe_folder);

// The stored option, or nothing when the file holds no value for it. A value
// that is not a truth value throws ConvertError.
std::optional<bool> ReadStartUpOption(ProfileFactory& profiles, const std::wstring& exe_folder,
                                      const std::wstring& decimal_separator);

// Rewrites the autostart value (deleted, then written when `checked`) and then
// the settings file. Throws RegistryError or ProfileFileError; the
// settings file is not written after a registry error.
void SaveStartUpOption(RegistryFactory& registry, ProfileFactory& profiles,
                       const SettingsLocation& where, bool checked);

// The name of the history shown at the last close, as `View=` holds it (the
// first such line of [Option]); empty when there is none.
std::wstring ReadShownHistoryName(ProfileFactory& profiles, const std::wstring& exe_folder);

// Names the history shown in the settings file. An empty name removes every
// `View=` line of [Option], and a file without one is not touched. Throws
// ProfileFileError.
void SaveShownHistoryName(ProfileFactory& profiles, const std::wstring& exe_folder, const std::wstring& view_name);

}  // namespace kestrove
