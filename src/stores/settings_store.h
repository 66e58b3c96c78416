// The options "clear this history at every log-on", one per history: the
// settings file kestro.ini beside the executable, and one autostart value
// under a run key that starts the program with "/s": the machine's
// (HKEY_LOCAL_MACHINE) where the user may change it, otherwise the user's own
// (HKEY_CURRENT_USER), which Windows runs at that user's log-on. The settings
// file also remembers which history the window showed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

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

// The key of a history's option in [Option]: "StartUp" followed by the
// history's `View=` name ("StartUp" alone for the first history's).
std::wstring StartUpKey(const std::wstring& view_name);

// The stored option of the history of that `View=` name, or nothing when the
// file holds no value for it. A value that is not a truth value throws
// ConvertError.
std::optional<bool> ReadStartUpOption(ProfileFactory& profiles, const std::wstring& exe_folder,
                                      const std::wstring& decimal_separator, const std::wstring& view_name = L"");

// One history's option at a close.
struct HistoryOption {
  std::wstring view_name;  // empty for the first history
  // The tick, for a history shown in this run; nothing leaves what the file
  // holds for it.
  std::optional<bool> ticked;
};

// Rewrites the settings file (WriteStartUpSettings), then the autostart
// value, on when `autostart` (WriteAutostart), and returns the run keys whose
// value stays although it should go. Throws ProfileFileError, and then the
// autostart value is not touched, or RegistryError.
std::vector<std::wstring> SaveStartUpOptions(RegistryFactory& registry, ProfileFactory& profiles,
                                             const SettingsLocation& where, bool autostart,
                                             std::span<const HistoryOption> options);

// The settings file's options: the first history's "-1" or "0" at every
// close (unticked when not known); another's "-1" when ticked, removed when
// not. Throws ProfileFileError.
void WriteStartUpSettings(ProfileFactory& profiles, const SettingsLocation& where,
                          std::span<const HistoryOption> options);

// The first history's option alone: SaveStartUpOptions with `checked` as its
// tick and as the autostart value's state.
std::vector<std::wstring> SaveStartUpOption(RegistryFactory& registry, ProfileFactory& profiles,
                                            const SettingsLocation& where, bool checked);

// The autostart value: deleted, then written when `on`, in the machine's run
// key when it can be opened for writing (a value of the user's run key is
// then removed, so that one entry runs), otherwise in the user's. With `on`
// off it is removed from both, each where it can be. Returns the run keys
// (named from their root, "HKEY_LOCAL_MACHINE\...") that the user may not
// change and whose value is there although it should go: the machine's
// whenever it cannot be written, the user's when the value is not to go
// there. Throws RegistryError "'kestro' の設定に失敗しました" when neither key
// takes the value, and that error for a value that cannot be deleted from a
// key that could be opened.
std::vector<std::wstring> WriteAutostart(RegistryFactory& registry, const SettingsLocation& where, bool on);

// The name of the history shown at the last close, as `View=` holds it (the
// first such line of [Option]); empty when there is none.
std::wstring ReadShownHistoryName(ProfileFactory& profiles, const std::wstring& exe_folder);

// Names the history shown in the settings file. An empty name removes every
// `View=` line of [Option], and a file without one is not touched. Throws
// ProfileFileError.
void SaveShownHistoryName(ProfileFactory& profiles, const std::wstring& exe_folder, const std::wstring& view_name);

}  // namespace kestrove
