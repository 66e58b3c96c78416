// The entry list's clean-up and its three editing commands. None of them touches
// a store; each reports on the status line and sets the changed marker.
#pragma once

#include <string>
#include <vector>

#include "core/text_block.h"
#include "list/entry_list_view.h"

namespace kestrove {

// Drops empty entries and later repeats (first occurrences stay, in order),
// reports "同じURLが存在します。" (in the view's words) when a repeat was dropped, and empties the
// edit text. Sorts the entries' hashes, not the entries: n log n steps, with
// no copy of the list but the entries that stay.
void CleanUpList(EntryListView& view);
// The same for a caller that has just read the view's items: `items` must be
// what the view holds. The view is not read again. Returns whether nothing
// was dropped, so that the view still holds `items`.
bool CleanUpList(EntryListView& view, const std::vector<std::wstring>& items);
// Replace(entries) followed by CleanUpList, with the entries cleaned up before
// they go into the view, so that the view is not read back. When the view
// refuses an entry, the ones before it stay (cleaned up) and the clean-up
// reports nothing.
void ReplaceCleanedUp(EntryListView& view, const TextBlock& entries);

// What a view was filled with since it was last emptied, a hash per entry,
// so that the clean-up after a store has filled it reads it back only when
// the entries may hold an empty one or a repeat. The view keeps an entry's
// text up to its first NUL: that is the text hashed.
class AppendedEntries {
 public:
  // The view was emptied.
  void Cleared();
  // The view took `entries`, after the ones before.
  void Appended(const std::vector<std::wstring>& entries);

 private:
  friend void CleanUpAppended(EntryListView& view, AppendedEntries appended);
  bool cleared_ = false;
  bool empty_entry_ = false;
  std::vector<std::size_t> hashes_;
};
// CleanUpList(view) for a view filled as `appended` saw it: when the view
// was emptied first and then took only those entries, all of them non-empty
// with distinct hashes, nothing is dropped and the view is not read.
void CleanUpAppended(EntryListView& view, AppendedEntries appended);

// The Add command refuses to add once the list holds the view's limit of
// entries or more.
void AddEntry(EntryListView& view);             // the Add command
void DeleteSelectedEntry(EntryListView& view);  // the Delete-selected command
void ClearAllEntries(EntryListView& view);       // the Clear-all command

// The caption is "Kestrove β", or "Kestrove β*" after an editing command
// changed the list, followed by the name of the history shown (nothing for
// the browser's). The marker functions keep the name as the caption has it.
void MarkChanged(EntryListView& view);    // "Kestrove β*" and the name
void MarkUnchanged(EntryListView& view);  // "Kestrove β" and the name
bool IsMarkedChanged(const EntryListView& view);
// Caption "Kestrove β" followed by `history_name`.
void ShowUnchangedHistory(EntryListView& view, const std::wstring& history_name);

}  // namespace kestrove
