// The undo command's steps, in memory only: the list and its changed marker as
// they were before each list command since the history was last read, and,
// once the list has been written, the list the history held before the write.
#pragma once

#include <string>
#include <vector>

#include "list/entry_list_view.h"

namespace kestrove {

class UndoStack {
 public:
  // Before every command that may change the list: the list as it is now
  // becomes the latest step. A command that then changes nothing leaves a
  // step equal to the list, which Undo passes over and the next Record
  // does not repeat.
  void Record(const EntryListView& view);
  // The history has been read into the list: no step is left. The list is
  // not read back: until the next Record it is what the history holds.
  void Read();
  // The list has been written as the history: the one step left brings back
  // the list the history held before, marked changed, so that writing it
  // again puts the old history back. None when the write changed nothing.
  void Written(const EntryListView& view);
  // The same, given the list the view holds.
  void Written(std::vector<std::wstring> written);

  // Whether Undo would change the list or its marker.
  bool CanUndo(const EntryListView& view) const;
  // Brings back the latest step that differs from the list as it is now, with
  // its marker, empties the edit text and reports it; false, with nothing
  // changed, when there is none.
  bool Undo(EntryListView& view);

 private:
  struct Step {
    std::vector<std::wstring> items;
    bool changed;
  };
  static bool Shows(const EntryListView& view, const std::vector<std::wstring>& items, const Step& step);

  std::vector<Step> steps_;  // the latest last
  // What the history holds, as last read or written; after a read, known
  // from the next Record on.
  std::vector<std::wstring> history_;
  bool history_known_ = false;
};

}  // namespace kestrove
