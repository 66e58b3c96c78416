// The main window's commands that reach a history (through its editor) or a
// store, in the order of their steps.
// The window's handlers forward to these; errors go on to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/history_editor.h"
#include "commands/main_form_port.h"
#include "list/undo_stack.h"
#include "list/entry_list.h"
#include "stores/history_kinds.h"
#include "stores/history_store.h"
#include "stores/key_places.h"
#include "stores/profile_file.h"
#include "stores/registry.h"

namespace kestrove {

// Where the commands find the platform. Tests move the keys to scratch places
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
  // Whether a file (not a folder) of that full path exists.
  std::function<bool(const std::wstring&)> file_exists = nullptr;
  // Whether a File Explorer window is open (none when not given).
  std::function<bool()> explorer_window_open = nullptr;
  // Every registry key the commands reach: the histories' and the run key.
  KeyPlaces places = {};
  // Remote Desktop Connection's connection file; null: none is looked at.
  RdpFile* rdp_file = nullptr;
  // The files of the histories kept in files.
  HistoryFiles* files = nullptr;
  // Whether a PowerShell process runs (none when not given).
  std::function<bool()> powershell_running = nullptr;
};

// What every history's store is made with, from where the commands find the
// platform.
inline StoreContext StoreContextOf(const CommandEnvironment& env) {
  return StoreContext{env.registry, env.places, env.now, env.rdp_file, env.files};
}

class MainCommands {
 public:
  MainCommands(MainFormPort& form, CommandEnvironment& env) : form_(form), env_(env) {}

  // The creation handler: the history the settings file names is shown, then
  // the reload command runs. A silent run shows and reloads, in the table's
  // order, every history whose log-on option is on (the first history when
  // none is), and writes no `View=`; when one history's option is no truth
  // value, it shows and reloads that history alone, whose reload meets it.
  void Start();
  // The reload command on the history shown: history (with the data its
  // store keeps per entry), clean-up, the shown history's option (a history
  // other than the first without one is unticked), status,
  // caption, and, in a silent run on a history it clears, the silent-mode
  // steps (the last such history binds the close).
  void Reload();
  // The View menu: shows `target`, unless it is shown already. A list with
  // the changed marker asks first: Yes writes it (a write that does not
  // happen, declined or failed, stops here, on the history shown with its
  // edits), No drops it, any other answer stops. The list is emptied and the
  // reload command runs on `target`'s keys, so a missing key shows an empty
  // list rather than the other history's entries.
  void SwitchHistory(HistoryRow target);
  HistoryRow Shown() const { return shown_; }
  // The write command: history replaced by the list, clean-up, status,
  // caption. A list longer than the history's format holds is refused with
  // a status sentence: nothing written, the caption as it was, false. When
  // the history changed after it was last read or written, the user is asked
  // first (except in a silent run); a No writes nothing, changes nothing and
  // returns false. A history that File Explorer's windows keep a copy of,
  // written while one is open, is reported as possibly undone.
  bool Write();
  // The Delete-selected and Clear-all commands; an entry they remove no longer
  // keeps the data it was read with (the browser's typed time).
  void DeleteSelected();
  void ClearAll();
  // Delete every entry that contains the typed text, ignoring letter case
  // (DeleteMatchingEntries), after a Yes to the question; the removed
  // entries no longer keep the data they were read with.
  void DeleteMatching();
  // The close confirmation: asks when the caption carries the changed marker.
  // Returns whether the window may close.
  bool ConfirmClose();
  // The closing steps: the options of the histories shown in this run (the
  // first history's always), the autostart value (on when any history's
  // option is), then the history shown into the settings file (not in a
  // silent run, which leaves the user's choice as it found it, nor over a
  // name this program does not know while the first history is shown in its
  // place). Returns a notice for each run key whose entry stays although it
  // should go.
  std::vector<std::wstring> SaveOption();

  // Opening a list file (after the open dialog): when section URLs has key
  // url1, the list is replaced by the file's entries (none of which keeps
  // data it was read with), cleaned up, reported and unmarked; otherwise
  // nothing changes.
  void OpenListFile(const std::wstring& path);
  // Saving the list into a list file (after the save dialog): entries written
  // as url1 ... urlN, then clean-up, report, unmarked. An empty list writes
  // nothing. A refused write throws ProfileFileError and changes nothing else.
  void SaveListFile(const std::wstring& path);

  // Undo (undo_commands.cpp). RecordUndo goes before every command that may
  // change the list (the editing commands, opening a list file); a reload
  // leaves nothing to undo, and a write leaves one step: the list as the
  // history held it before.
  void RecordUndo();
  bool CanUndo() const;
  // Brings back the list as it was before the latest command that changed
  // it; nothing when there is none.
  void Undo();

  // The folder of the running executable, with its trailing "\": where the
  // settings file and the help page are.
  std::wstring ExeFolder() const;
  // The help page of the window's language beside the executable, by its
  // full path; nothing when it is not there.
  std::optional<std::wstring> HelpPage() const;

 private:
  // The shown history's editor, made when first needed: the window shows
  // what it read and hands it what the user asks to write.
  HistoryEditor& Editor();
  // What went into the list, for the clean-up after the read.
  AppendedEntries ReloadHistory();
  void ReadOption();
  // The history's option as the settings file holds it; off when none is
  // stored or it is no truth value.
  bool StoredOptionOn(HistoryRow history) const;
  // A silent run's histories to clear, in the table's order: those whose
  // option the settings file holds as on, read when first asked; the first
  // history when there is none. The first history whose option is no truth
  // value is kept in unreadable_option_.
  const std::vector<HistoryRow>& ClearedAtLogOn();
  // Marks `history` as shown, in the menu and the caption, with an empty list
  // and a store of its own.
  void Show(HistoryRow history);

  MainFormPort& form_;
  CommandEnvironment& env_;
  HistoryRow shown_ = kDefaultHistory;
  bool shown_once_ = false;  // a history has been shown, so the box holds its tick
  // Each history's log-on option while the program runs: known once the
  // history has been shown (the check box holds the shown one's).
  std::vector<std::optional<bool>> ticks_ = std::vector<std::optional<bool>>(HistoryKinds().size());
  std::vector<HistoryRow> cleared_at_log_on_;  // see ClearedAtLogOn()
  std::optional<HistoryRow> unreadable_option_;  // see ClearedAtLogOn()
  std::unique_ptr<HistoryEditor> editor_;  // see Editor()
  // The settings file names a history this program does not know.
  bool unknown_view_name_ = false;
  // The last write's history may be undone by File Explorer's windows.
  bool last_write_may_be_undone_ = false;
  UndoStack undo_;
};

// True when the first argument is exactly "/s".
bool IsSilentRun(const std::vector<std::wstring>& arguments);

}  // namespace kestrove
