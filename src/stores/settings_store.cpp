#include "stores/settings_store.h"

#include "core/names.h"
#include "stores/bool_text.h"

namespace kestrove {

std::wstring SettingsFilePath(const std::wstring& exe_folder) {
  return exe_folder + name::kSettingsFile;
}

std::wstring AutostartCommand(const std::wstring& exe_folder) {
  return L"\"" + exe_folder + name::kExeFile + L"\" " + name::kSilentSwitch;
}

std::optional<bool> ReadStartUpOption(ProfileFactory& profiles, const std::wstring& exe_folder,
                                      const std::wstring& decimal_separator) {
  auto settings = profiles.Open(SettingsFilePath(exe_folder));
  const std::wstring stored = settings->ReadString(name::kOptionSection, name::kStartUpKey, L"");
  if (stored.empty()) return std::nullopt;
  return StrToBool(stored, decimal_separator);
}

void SaveStartUpOption(RegistryFactory& registry, ProfileFactory& profiles,
                       const SettingsLocation& where, bool checked) {
  {
    auto run = registry.Create();
    run->SetRootKey(RootKey::LocalMachine);
    run->OpenKey(where.run_key, true);
    run->DeleteValue(name::kAutostartValue);
    if (checked) run->WriteString(name::kAutostartValue, AutostartCommand(where.exe_folder));
  }
  auto settings = profiles.Open(SettingsFilePath(where.exe_folder));
  settings->WriteString(name::kOptionSection, name::kStartUpKey, BoolToStr(checked));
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
  // Each deletion removes the first line of the key only; the section's line
  // count bounds the lines there are to remove.
  for (std::size_t lines = settings->ReadSectionValues(name::kOptionSection).size();
       lines > 0 && settings->ValueExists(name::kOptionSection, name::kViewKey); --lines) {
    settings->DeleteKey(name::kOptionSection, name::kViewKey);
  }
}

}  // namespace kestrove
