#include "stores/settings_store.h"

#include <algorithm>

#include "core/ascii.h"
#include "core/errors.h"
#include "core/names.h"
#include "stores/bool_text.h"

namespace kestrove {
namespace {

// Removes every line of the key in [Option]; a file without one is not
// touched. Each deletion removes the first line of the key only; the
// section's line count bounds the lines there are to remove.
void DeleteEveryLine(ProfileFile& settings, const std::wstring& key) {
  if (!settings.ValueExists(name::kOptionSection, key)) return;
  for (std::size_t lines = settings.ReadSectionValues(name::kOptionSection).size();
       lines > 0 && settings.ValueExists(name::kOptionSection, key); --lines) {
    settings.DeleteKey(name::kOptionSection, key);
  }
}

// A run key the user may not change is no error here: the value goes to the
// other key, or the error of the value's name comes from the write.
bool OpenIfAllowed(Registry& key, const std::wstring& path, bool create) {
  try {
    return key.OpenKey(path, create);
  } catch (const RegistryError&) {
    return false;
  }
}

// Whether the run key holds the autostart value, as far as the user may read
// it; a key that cannot be read says nothing.
bool AutostartValueThere(Registry& key, const std::wstring& path) {
  try {
    if (!key.OpenKeyToRead(path)) return false;
  } catch (const RegistryError&) {
    return false;
  }
  const std::vector<std::wstring> names = key.ValueNames();
  return std::any_of(names.begin(), names.end(),
                     [](const std::wstring& value) { return EqualsIgnoringAsciiCase(value, name::kAutostartValue); });
}

}  // namespace

std::wstring SettingsFilePath(const std::wstring& exe_folder) {
  return exe_folder + name::kSettingsFile;
}

std::wstring AutostartCommand(const std::wstring& exe_folder) {
  // The quotes keep a folder with blanks in one piece, as in "C:\My Tools\kestro.exe" /s.
  return L"\"" + exe_folder + name::kExeFile + L"\" " + name::kSilentSwitch;
}

std::wstring StartUpKey(const std::wstring& view_name) { return name::kStartUpKey + view_name; }

std::optional<bool> ReadStartUpOption(ProfileFactory& profiles, const std::wstring& exe_folder,
                                      const std::wstring& decimal_separator, const std::wstring& view_name) {
  auto settings = profiles.Open(SettingsFilePath(exe_folder));
  const std::wstring stored = settings->ReadString(name::kOptionSection, StartUpKey(view_name), L"");
  if (stored.empty()) return std::nullopt;
  return StrToBool(stored, decimal_separator);
}

std::vector<std::wstring> WriteAutostart(RegistryFactory& registry, const SettingsLocation& where, bool on) {
  const std::wstring command = AutostartCommand(where.exe_folder);
  std::vector<std::wstring> stays;
  auto machine = registry.Create();
  machine->SetRootKey(RootKey::LocalMachine);
  const bool machine_writable = OpenIfAllowed(*machine, where.run_key, true);
  if (machine_writable) {
    machine->DeleteValue(name::kAutostartValue);
    if (on) machine->WriteString(name::kAutostartValue, command);
  } else if (AutostartValueThere(*machine, where.run_key)) {
    stays.push_back(L"HKEY_LOCAL_MACHINE\\" + KeyName(where.run_key));
  }
  const bool per_user = on && !machine_writable;
  auto user = registry.Create();
  if (OpenIfAllowed(*user, where.run_key, per_user)) {
    user->DeleteValue(name::kAutostartValue);
  } else if (!per_user && AutostartValueThere(*user, where.run_key)) {
    stays.push_back(L"HKEY_CURRENT_USER\\" + KeyName(where.run_key));
  }
  // With neither key open this raises the error the value's name gives.
  if (per_user) user->WriteString(name::kAutostartValue, command);
  return stays;
}

std::vector<std::wstring> SaveStartUpOptions(RegistryFactory& registry, ProfileFactory& profiles,
                                             const SettingsLocation& where, bool autostart,
                                             std::span<const HistoryOption> options) {
  // The settings first: an autostart value whose settings could not be
  // stored would run with the old ones at every log-on.
  WriteStartUpSettings(profiles, where, options);
  return WriteAutostart(registry, where, autostart);
}

void WriteStartUpSettings(ProfileFactory& profiles, const SettingsLocation& where,
                          std::span<const HistoryOption> options) {
  auto settings = profiles.Open(SettingsFilePath(where.exe_folder));
  for (const HistoryOption& option : options) {
    const std::wstring key = StartUpKey(option.view_name);
    if (option.view_name.empty()) {
      settings->WriteString(name::kOptionSection, key, BoolToStr(option.ticked.value_or(false)));
    } else if (option.ticked == true) {
      settings->WriteString(name::kOptionSection, key, BoolToStr(true));
    } else if (option.ticked == false) {
      DeleteEveryLine(*settings, key);
    }
  }
}

std::vector<std::wstring> SaveStartUpOption(RegistryFactory& registry, ProfileFactory& profiles,
                                            const SettingsLocation& where, bool checked) {
  const HistoryOption first{L"", checked};
  return SaveStartUpOptions(registry, profiles, where, checked, {&first, 1});
}

std::wstring ReadShownHistoryName(ProfileFactory& profiles, const std::wstring& exe_folder) {
  auto settings = profiles.Open(SettingsFilePath(exe_folder));
  return settings->ReadString(name::kOptionSection, name::kViewKey, L"");
}

void SaveShownHistoryName(ProfileFactory& profiles, const std::wstring& exe_folder, const std::wstring& view_name) {
  auto settings = profiles.Open(SettingsFilePath(exe_folder));
  if (!view_name.empty()) {
    settings->WriteString(name::kOptionSection, name::kViewKey, view_name);
    return;
  }
  DeleteEveryLine(*settings, name::kViewKey);
}

}  // namespace kestrove
