#include "list/matching_entries.h"

#include <algorithm>

#include "core/language.h"
#include "core/texts.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

wchar_t Fold(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + (L'a' - L'A'));
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 0x20);  // À ... Þ, not ×
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<wchar_t>(c + 0x20);          // Ａ ... Ｚ
  return c;
}

// The template with "%d" replaced by the count and "%s" by the text.
std::wstring Format(const text::Text& message_template, std::size_t count, std::wstring_view typed) {
  std::wstring result = Localized(message_template);
  if (const auto at = result.find(L"%d"); at != std::wstring::npos) result.replace(at, 2, std::to_wstring(count));
  if (const auto at = result.find(L"%s"); at != std::wstring::npos) result.replace(at, 2, typed);
  return result;
}

}  // namespace

bool ContainsIgnoringCase(std::wstring_view entry, std::wstring_view text) {
  const auto equal = [](wchar_t a, wchar_t b) { return Fold(a) == Fold(b); };
  return std::search(entry.begin(), entry.end(), text.begin(), text.end(), equal) != entry.end();
}

std::vector<std::wstring> DeleteMatchingEntries(EntryListView& view,
                                                const std::function<bool(const std::wstring& question)>& ask) {
  const std::wstring typed = view.EditText();
  if (typed.empty()) return {};
  std::vector<std::wstring> kept = view.Items(), removed;
  const auto matching = std::stable_partition(
      kept.begin(), kept.end(), [&typed](const std::wstring& entry) { return !ContainsIgnoringCase(entry, typed); });
  const auto count = static_cast<std::size_t>(kept.end() - matching);
  if (count == 0) {
    view.SetStatus(Format(text::kStatusNoneContains, 0, typed));
    return {};
  }
  if (!ask(Format(text::kDeleteMatchingQuestion, count, typed))) return {};
  removed.assign(std::make_move_iterator(matching), std::make_move_iterator(kept.end()));
  kept.erase(matching, kept.end());
  view.Replace(kept);
  view.SetStatus(Format(text::kStatusMatchingDeleted, count, typed));
  CleanUpList(view, kept);
  MarkChanged(view);
  return removed;
}

}  // namespace kestrove
