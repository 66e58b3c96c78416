#include "list/entry_list.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/texts.h"

namespace kestrove {

namespace {

// Which of `count` entries the clean-up drops, by position, in order;
// `repeat` tells whether one of them was a repeat. `text_at(i)` gives entry
// i's text. Only a hash and a position are kept per entry, so a long list is
// not copied: an entry's text is fetched again only to compare it with an
// earlier one of the same hash.
template <class TextAt>
std::vector<std::size_t> EntriesToDrop(std::size_t count, const TextAt& text_at, bool& repeat) {
  struct Hashed {
    std::size_t hash;
    std::size_t position;
  };
  std::vector<Hashed> hashed;
  std::vector<std::size_t> drop;
  hashed.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // A reference, not a view: a text that `text_at` gives by value (a copy
    // read from the box) lives as long as the reference does, where a view
    // would be left pointing at the freed copy.
    const auto& entry = text_at(i);
    if (entry.empty()) {
      drop.push_back(i);
    } else {
      hashed.push_back({std::hash<std::wstring_view>{}(entry), i});
    }
  }
  // Equal texts have equal hashes: sorted by hash and then by position, each
  // run of one hash lists its first occurrences before their repeats.
  std::sort(hashed.begin(), hashed.end(),
            [](const Hashed& a, const Hashed& b) { return a.hash != b.hash ? a.hash < b.hash : a.position < b.position; });
  repeat = false;
  for (std::size_t run = 0; run < hashed.size();) {
    std::size_t end = run + 1;
    while (end < hashed.size() && hashed[end].hash == hashed[run].hash) ++end;
    if (end - run > 1) {
      std::vector<std::wstring> distinct;  // the run's texts so far; almost always one
      for (std::size_t i = run; i < end; ++i) {
        std::wstring entry(text_at(hashed[i].position));
        if (std::find(distinct.begin(), distinct.end(), entry) == distinct.end()) {
          distinct.push_back(std::move(entry));
        } else {
          drop.push_back(hashed[i].position);
          repeat = true;
        }
      }
    }
    run = end;
  }
  std::sort(drop.begin(), drop.end());
  return drop;
}

// The entries but those at the positions to drop (in order).
template <class Entry>
std::vector<Entry> Kept(std::vector<Entry> entries, const std::vector<std::size_t>& drop) {
  std::size_t to = 0;
  for (std::size_t from = 0, next = 0; from < entries.size(); ++from) {
    if (next < drop.size() && drop[next] == from) {
      ++next;
    } else {
      if (to != from) entries[to] = std::move(entries[from]);  // a string moved onto itself is emptied
      ++to;
    }
  }
  entries.resize(to);
  return entries;
}

// The refused Add's sentence, its "%d" (when it has one) the limit.
std::wstring ListFullSentence(const text::ListWords& words, std::size_t limit) {
  std::wstring sentence = Localized(*words.list_full);
  if (const auto at = sentence.find(L"%d"); at != std::wstring::npos) sentence.replace(at, 2, std::to_wstring(limit));
  return sentence;
}

void Report(EntryListView& view, bool dropped_repeat) {
  if (dropped_repeat) view.SetStatus(Localized(*view.Words().repeat_dropped));
  view.SetEditText(L"");
}

}  // namespace

void CleanUpList(EntryListView& view) {
  bool dropped_repeat = false;
  const std::vector<std::size_t> drop =
      EntriesToDrop(view.Count(), [&view](std::size_t i) { return view.Item(i); }, dropped_repeat);
  if (!drop.empty()) {
    std::vector<std::wstring> kept;
    kept.reserve(view.Count() - drop.size());
    for (std::size_t i = 0, next = 0; i < view.Count(); ++i) {
      if (next < drop.size() && drop[next] == i) {
        ++next;
      } else {
        kept.push_back(view.Item(i));
      }
    }
    view.Replace(kept);
  }
  Report(view, dropped_repeat);
}

bool CleanUpList(EntryListView& view, const std::vector<std::wstring>& items) {
  bool dropped_repeat = false;
  const std::vector<std::size_t> drop = EntriesToDrop(
      items.size(), [&items](std::size_t i) -> const std::wstring& { return items[i]; }, dropped_repeat);
  if (!drop.empty()) view.Replace(Kept(items, drop));
  Report(view, dropped_repeat);
  return drop.empty();
}

void ReplaceCleanedUp(EntryListView& view, const TextBlock& entries) {
  bool dropped_repeat = false;
  const std::vector<std::size_t> drop =
      EntriesToDrop(entries.size(), [&entries](std::size_t i) { return entries[i]; }, dropped_repeat);
  view.ReplaceTexts(Kept(entries.CStrings(), drop));
  Report(view, dropped_repeat);
}

void AppendedEntries::Cleared() {
  cleared_ = true;
  empty_entry_ = false;
  hashes_.clear();
}

void AppendedEntries::Appended(const std::vector<std::wstring>& entries) {
  for (const std::wstring& entry : entries) {
    const std::wstring_view kept(entry.c_str());
    if (kept.empty()) empty_entry_ = true;
    hashes_.push_back(std::hash<std::wstring_view>{}(kept));
  }
}

void CleanUpAppended(EntryListView& view, AppendedEntries appended) {
  // Texts that differ have hashes that almost always differ too; an equal
  // pair, or an entry the view took that was not seen, leaves it to the
  // clean-up that reads the view.
  bool distinct = appended.cleared_ && !appended.empty_entry_ && view.Count() == appended.hashes_.size();
  if (distinct) {
    std::vector<std::size_t>& hashes = appended.hashes_;
    std::sort(hashes.begin(), hashes.end());
    distinct = std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
  }
  if (!distinct) {
    CleanUpList(view);
    return;
  }
  Report(view, false);
}

void AddEntry(EntryListView& view) {
  const std::wstring typed = view.EditText();
  if (!typed.empty()) {
    const std::optional<std::size_t> limit = view.Rules().add_limit;
    if (limit && view.Count() >= *limit) {
      view.SetStatus(ListFullSentence(view.Words(), *limit));
    } else {
      view.Append({typed});
      view.SetStatus(Localized(*view.Words().added_prefix) + typed);
      MarkChanged(view);
    }
  }
  CleanUpList(view);
}

void DeleteSelectedEntry(EntryListView& view) {
  const int index = view.ItemIndex();
  if (index < 0) {
    view.SetStatus(Localized(*view.Words().nothing_selected));
    return;
  }
  const auto position = static_cast<std::size_t>(index);
  view.SetStatus(Localized(*view.Words().deleted_prefix) + view.Item(position));
  view.Remove(position);
  CleanUpList(view);
  MarkChanged(view);
}

void ClearAllEntries(EntryListView& view) {
  if (view.Count() == 0) {
    view.SetStatus(Localized(*view.Words().nothing_to_clear));
    return;
  }
  view.Clear();
  view.SetStatus(Localized(*view.Words().all_cleared));
  CleanUpList(view);
  MarkChanged(view);
}

namespace {

// What follows the marker in the caption. "Kestrove β" begins "Kestrove β*"
// as well: the marked caption is tried first.
std::wstring HistoryName(const EntryListView& view) {
  const std::wstring caption = view.Caption();
  for (const text::Text* marker : {&text::kCaptionChanged, &text::kCaption}) {
    const std::wstring start = Localized(*marker);
    if (caption.starts_with(start)) return caption.substr(start.size());
  }
  return L"";
}

}  // namespace

void MarkChanged(EntryListView& view) { view.SetCaption(Localized(text::kCaptionChanged) + HistoryName(view)); }
void MarkUnchanged(EntryListView& view) { ShowUnchangedHistory(view, HistoryName(view)); }
bool IsMarkedChanged(const EntryListView& view) {
  return view.Caption().starts_with(Localized(text::kCaptionChanged));
}
void ShowUnchangedHistory(EntryListView& view, const std::wstring& history_name) {
  view.SetCaption(Localized(text::kCaption) + history_name);
}

}  // namespace kestrove
