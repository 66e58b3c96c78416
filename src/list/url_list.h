// The URL list's clean-up and its three editing commands. None of them touches
// a store; each reports on the status line and sets the changed marker.
#pragma once

#include "list/url_list_view.h"

namespace kestrove {

// The Add command refuses to add once the list holds this many entries.
inline constexpr std::size_t kMaxEntriesForAdd = 15;

// Drops empty entries and later repeats (first occurrences stay, in order),
// reports "同じURLが存在します。" when a repeat was dropped, and empties the
// edit text. Sorts the entries' hashes, not the entries: n log n steps, with
// no copy of the list but the entries that stay.
void CleanUpList(UrlListView& view);

void AddUrl(UrlListView& view);             // the Add command
void DeleteSelectedUrl(UrlListView& view);  // the Delete-selected command
void ClearAllUrls(UrlListView& view);       // the Clear-all command

void MarkChanged(UrlListView& view);    // caption "Kestrove β*"
void MarkUnchanged(UrlListView& view);  // caption "Kestrove β"
bool IsMarkedChanged(const UrlListView& view);

}  // namespace kestrove
