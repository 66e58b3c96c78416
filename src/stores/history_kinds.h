// Every typed history the program shows, one row each: all that differs
// between them. The View menu lists them in this order; the first is the one
// shown when the settings file names none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/texts.h"
#include "stores/history_file.h"
#include "stores/history_store.h"
#include "stores/key_places.h"
#include "stores/rdp_file.h"
#include "stores/registry.h"

namespace kestrove {

// What a row's store is made with.
struct StoreContext {
  RegistryFactory& registry;
  const KeyPlaces& places;
  // The current time as a FILETIME, for data a format keeps per entry.
  std::function<std::uint64_t()> now;
  // Remote Desktop Connection's connection file; null: none is looked at.
  RdpFile* rdp_file = nullptr;
  // The files of histories kept in files; null where none is shown.
  HistoryFiles* files = nullptr;
};

struct HistoryKind {
  // `View=` in the settings file while it is shown; empty for the first row,
  // for which the key is not written.
  const wchar_t* view_name;
  const text::Text* menu_text;
  // Added to the caption (either form) while it is shown; null: nothing.
  const text::Text* caption_suffix;
  // The log-on option's check box while it is shown.
  const text::Text* option_text;
  // Its key under HKEY_CURRENT_USER, as core/names.h names it; null for a
  // history kept in a file.
  const wchar_t* key_path;
  // Given the key's path as the context places it (empty without a key).
  std::unique_ptr<HistoryStore> (*make_store)(const StoreContext& context, std::wstring key_path);
  // File Explorer's windows each keep a copy of this history and write it
  // back when they close, so a write may be undone while one is open.
  bool copied_by_explorer_windows = false;
  // What the window, its questions and its sentences call the entries.
  const text::ListWords* words = &text::kEntryWords;
  // The most entries the Add command makes: what Windows itself keeps of
  // the history. None: Add takes any number.
  std::optional<std::size_t> add_limit = std::nullopt;
  // The sentences after a read and after a write.
  const text::Text* read_status = &text::kStatusRegistryRead;
  const text::Text* written_status = &text::kStatusRegistryWritten;
  // Open PowerShell sessions keep the commands they ran in memory, so a
  // write removes them from new sessions only.
  bool remembered_by_open_powershell = false;
};

// A history by its row in the table.
using HistoryRow = std::size_t;

std::span<const HistoryKind> HistoryKinds();
inline const HistoryKind& KindOf(HistoryRow history) { return HistoryKinds()[history]; }

// The history shown when the settings file names none, and the one a silent
// run clears when no history's log-on option is on.
inline constexpr HistoryRow kDefaultHistory = 0;

// The history whose `View=` name this is, compared without regard to ASCII
// letter case; nothing for any other text (the empty one included).
std::optional<HistoryRow> HistoryNamed(std::wstring_view view_name);

// The history's store, on its key as `context.places` has it.
std::unique_ptr<HistoryStore> MakeStore(HistoryRow history, const StoreContext& context);

}  // namespace kestrove
