// An entry list held in memory, for the roads that have no window: the silent
// run and the command line run the window's own list code on it.
#pragma once

#include <string>
#include <vector>

#include "list/entry_list_view.h"

namespace kestrove {

class ListInMemory : public EntryListView {
 public:
  std::size_t Count() const override { return items_.size(); }
  std::wstring Item(std::size_t index) const override { return items_.at(index); }
  std::vector<std::wstring> Items() const override { return items_; }
  void Append(const std::vector<std::wstring>& entries) override {
    items_.insert(items_.end(), entries.begin(), entries.end());
  }
  void Remove(std::size_t index) override { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  void Clear() override { items_.clear(); }
  void ReplaceTexts(std::span<const wchar_t* const> entries) override { items_.assign(entries.begin(), entries.end()); }
  int ItemIndex() const override { return -1; }
  std::wstring EditText() const override { return edit_text_; }
  void SetEditText(const std::wstring& text) override { edit_text_ = text; }
  void SetStatus(const std::wstring& sentence) override { status_ = sentence; }
  std::wstring Caption() const override { return caption_; }
  void SetCaption(const std::wstring& caption) override { caption_ = caption; }

  const std::wstring& Status() const { return status_; }

 private:
  std::vector<std::wstring> items_;
  std::wstring edit_text_;
  std::wstring status_;
  std::wstring caption_;
};

}  // namespace kestrove
