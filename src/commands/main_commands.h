// The main window's commands that reach a store, in the order of their steps.
// The window's handlers forward to these; errors go on to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/main_form_port.h"
#include "core/names.h"
#include "stores/profile_file.h"
#include "stores/registry.h"
#include "stores/typed_url_times.h"

namespace kestrove {

// Where the commands find the platform. Tests point the keys at scratch places
// and give fakes.
struct CommandEnvironment {
  RegistryFactory& registry;
  ProfileFactory& profiles;
  // Full path of the running executable, asked afresh each time.
  std::function<std::wstring()> exe_path;
  // The command-line arguments after the program path, as the platform splits them.
  std::function<std::vector<std::wstring>()> arguments;
  // The user's decimal separator, for reading the stored option.
  std::function<std::wstring()> decimal_separator;
  // The current time as a FILETIME (100-ns ticks since 1601, UTC), for the
  // typed-address times of entries that did not come from the history.
  std::function<std::uint64_t()> now;
  std::wstring typed_urls_key = name::kTypedUrlsKey;
  std::wstring typed_urls_time_key = name::kTypedUrlsTimeKey;
  std::wstring run_key = name::kRunKey;
};

class MainCommands {
 public:
  MainCommands(MainFormPort& form, CommandEnvironment& env) : form_(form), env_(env) {}

  // The reload command: history (with the typed-address times of its
  // entries), clean-up, option, status, caption, and the silent-mode steps
  // when the first argument is "/s".
  void Reload();
  // The write command: history replaced by the list, then the typed-address
  // times put in step with it, clean-up, status, caption.
  void Write();
  // The Delete-selected and Clear-all commands; an entry they remove no longer
  // keeps the typed-address time it was read with.
  void DeleteSelected();
  void ClearAll();
  // The close confirmation: asks when the caption carries the changed marker.
  // Returns whether the window may close.
  bool ConfirmClose();
  // The closing steps: autostart value and settings file from the check box.
  void SaveOption();

  // Opening a list file (after the open dialog): when section URLs has key
  // url1, the list is replaced by the file's entries (none of which keeps a
  // typed-address time), cleaned up, reported and unmarked; otherwise nothing
  // changes.
  void OpenListFile(const std::wstring& path);
  // Saving the list into a list file (after the save dialog): entries written
  // as url1 ... urlN, then clean-up, report, unmarked. An empty list writes
  // nothing. A refused write throws ProfileFileError and changes nothing else.
  void SaveListFile(const std::wstring& path);

 private:
  void ReloadHistory();
  void ReadOption();
  std::wstring ExeFolder() const;

  MainFormPort& form_;
  CommandEnvironment& env_;
  // The typed-address times of the listed entries that came from the history
  // or were written to it. An entry the user removes loses its time, so that
  // it gets the time of the write if it is added again.
  TypedUrlTimes times_;
};

// True when the first argument is exactly "/s".
bool IsSilentRun(const std::vector<std::wstring>& arguments);

}  // namespace kestrove
