#include "list/url_list.h"

#include <string_view>
#include <unordered_set>

#include "core/texts.h"

namespace kestrove {

void CleanUpList(UrlListView& view) {
  const std::vector<std::string> entries = view.Items();
  std::vector<std::string> kept;
  kept.reserve(entries.size());
  std::unordered_set<std::string_view> seen;
  seen.reserve(entries.size());
  bool dropped_empty = false;
  bool dropped_repeat = false;
  for (const std::string& entry : entries) {
    if (entry.empty()) {
      dropped_empty = true;
    } else if (!seen.insert(entry).second) {
      dropped_repeat = true;
    } else {
      kept.push_back(entry);
    }
  }
  if (dropped_empty || dropped_repeat) view.Replace(kept);
  if (dropped_repeat) view.SetStatus(text::kStatusRepeatDropped);
  view.SetEditText("");
}

void AddUrl(UrlListView& view) {
  const std::string typed = view.EditText();
  if (!typed.empty()) {
    if (view.Count() >= kMaxEntriesForAdd) {
      view.SetStatus(text::kStatusListFull);
    } else {
      view.Append({typed});
      view.SetStatus(text::kStatusAddedPrefix + typed);
      MarkChanged(view);
    }
  }
  CleanUpList(view);
}

void DeleteSelectedUrl(UrlListView& view) {
  const int index = view.ItemIndex();
  if (index < 0) {
    view.SetStatus(text::kStatusNothingSelected);
    return;
  }
  const auto position = static_cast<std::size_t>(index);
  view.SetStatus(text::kStatusDeletedPrefix + view.Item(position));
  view.Remove(position);
  CleanUpList(view);
  MarkChanged(view);
}

void ClearAllUrls(UrlListView& view) {
  if (view.Count() == 0) {
    view.SetStatus(text::kStatusNothingToClear);
    return;
  }
  view.Clear();
  view.SetStatus(text::kStatusAllCleared);
  CleanUpList(view);
  MarkChanged(view);
}

void MarkChanged(UrlListView& view) { view.SetCaption(text::kCaptionChanged); }
void MarkUnchanged(UrlListView& view) { view.SetCaption(text::kCaption); }
bool IsMarkedChanged(const UrlListView& view) { return view.Caption() == text::kCaptionChanged; }

}  // namespace kestrove
