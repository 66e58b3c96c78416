// Deleting every entry of the entry list that contains a text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "list/entry_list_view.h"

namespace kestrove {

// Whether `entry` contains `text`, letter case ignored: the letters of ASCII,
// of Latin-1 and the full-width Latin ones.
bool ContainsIgnoringCase(std::wstring_view entry, std::wstring_view text);

// The command: with the edit text empty, nothing. With no entry containing
// it, "「%s」を含む項目はありません。". Otherwise `ask` is given the question
// "「%s」を含む %d 件を消去しますか？"; a No changes nothing, a Yes removes them in
// one update of the box, reports "%d 件を消去しました。", cleans up and marks the
// list changed. Returns the entries removed.
std::vector<std::wstring> DeleteMatchingEntries(EntryListView& view,
                                                const std::function<bool(const std::wstring& question)>& ask);

}  // namespace kestrove
