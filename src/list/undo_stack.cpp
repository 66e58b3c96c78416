#include "list/undo_stack.h"

#include "core/language.h"
#include "core/texts.h"
#include "list/entry_list.h"

namespace kestrove {

bool UndoStack::Shows(const EntryListView& view, const std::vector<std::wstring>& items, const Step& step) {
  return step.changed == IsMarkedChanged(view) && step.items == items;
}

void UndoStack::Record(const EntryListView& view) {
  Step now{view.Items(), IsMarkedChanged(view)};
  if (!history_known_) {
    history_ = now.items;
    history_known_ = true;
  }
  if (!steps_.empty() && steps_.back().changed == now.changed && steps_.back().items == now.items) return;
  steps_.push_back(std::move(now));
}

void UndoStack::Read() {
  steps_.clear();
  history_known_ = false;
}

// Without a Record since the read, the list written is the list read.
void UndoStack::Written(const EntryListView& view) { Written(view.Items()); }

void UndoStack::Written(std::vector<std::wstring> written) {
  steps_.clear();
  if (history_known_ && written != history_) steps_.push_back({std::move(history_), true});
  history_ = std::move(written);
  history_known_ = true;
}

bool UndoStack::CanUndo(const EntryListView& view) const {
  const std::vector<std::wstring> items = view.Items();
  for (const Step& step : steps_) {
    if (!Shows(view, items, step)) return true;
  }
  return false;
}

bool UndoStack::Undo(EntryListView& view) {
  const std::vector<std::wstring> items = view.Items();
  while (!steps_.empty() && Shows(view, items, steps_.back())) steps_.pop_back();
  if (steps_.empty()) return false;
  Step step = std::move(steps_.back());
  steps_.pop_back();
  view.Replace(step.items);
  view.SetEditText(L"");
  view.SetStatus(Localized(text::kStatusUndone));
  if (step.changed) {
    MarkChanged(view);
  } else {
    MarkUnchanged(view);
  }
  return true;
}

}  // namespace kestrove
