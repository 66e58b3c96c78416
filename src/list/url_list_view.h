// What the URL-list commands see of the main window: the address box (its items
// are the URL list, plus its edit text and selected index), the status line and
// the caption, which carries the "changed" marker.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrove {

class UrlListView {
 public:
  virtual ~UrlListView() = default;

  virtual std::size_t Count() const = 0;
  virtual std::string Item(std::size_t index) const = 0;
  virtual std::vector<std::string> Items() const = 0;

  // Appends in order. When the address box refuses an entry, the ones before it
  // stay and EOutOfResources ("行を挿入できません") is thrown.
  virtual void Append(const std::vector<std::string>& entries) = 0;
  virtual void Remove(std::size_t index) = 0;
  virtual void Clear() = 0;
  // Clear() then Append(entries), as one update of the box.
  virtual void Replace(const std::vector<std::string>& entries) = 0;

  // Index of the entry the user picked; negative when none is.
  virtual int ItemIndex() const = 0;
  virtual std::string EditText() const = 0;
  virtual void SetEditText(const std::string& text) = 0;

  virtual void SetStatus(const std::string& sentence) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

}  // namespace kestrove
