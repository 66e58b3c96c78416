#include "list/url_list.h"

#include <string_view>
#include <unordered_set>

#include "core/cp932.h"
#include "core/texts.h"

namespace kestrove {

void CleanUpList(UrlListView& view) {
  const std::vector<std::wstring> entries = view.Items();
  std::vector<std::wstring> kept;
  kept.reserve(entries.size());
  std::unordered_set<std::wstring_view> seen;
  seen.reserve(entries.size());
  bool dropped_empty = false;
  bool dropped_repeat = false;
  for (const std::wstring& entry : entries) {
    if (entry.empty()) {
      dropped_empty = true;
    } else if (!seen.insert(entry).second) {
      dropped_repeat = true;
    } else {
      kept.push_back(entry);
    }
  }
  if (dropped_empty || dropped_repeat) view.Replace(kept);
  if (dropped_repeat) view.SetStatus(FromCp932(text::kStatusRepeatDropped));
  view.SetEditText(L"");
}

void AddUrl(UrlListView& view) {
  const std::wstring typed = view.EditText();
  if (!typed.empty()) {
    if (view.Count() >= kMaxEntriesForAdd) {
      view.SetStatus(FromCp932(text::kStatusListFull));
    } else {
      view.Append({typed});
      view.SetStatus(FromCp932(text::kStatusAddedPrefix) + typed);
      MarkChanged(view);
    }
  }
  CleanUpList(view);
}

void DeleteSelectedUrl(UrlListView& view) {
  const int index = view.ItemIndex();
  if (index < 0) {
    view.SetStatus(FromCp932(text::kStatusNothingSelected));
    return;
  }
  const auto position = static_cast<std::size_t>(index);
  view.SetStatus(FromCp932(text::kStatusDeletedPrefix) + view.Item(position));
  view.Remove(position);
  CleanUpList(view);
  MarkChanged(view);
}

void ClearAllUrls(UrlListView& view) {
  if (view.Count() == 0) {
    view.SetStatus(FromCp932(text::kStatusNothingToClear));
    return;
  }
  view.Clear();
  view.SetStatus(FromCp932(text::kStatusAllCleared));
  CleanUpList(view);
  MarkChanged(view);
}

void MarkChanged(UrlListView& view) { view.SetCaption(FromCp932(text::kCaptionChanged)); }
void MarkUnchanged(UrlListView& view) { view.SetCaption(FromCp932(text::kCaption)); }
bool IsMarkedChanged(const UrlListView& view) { return view.Caption() == FromCp932(text::kCaptionChanged); }

}  // namespace kestrove
