// What the URL-list commands see of the main window: the address box (its items
// are the entry list, plus its edit text and selected index), the status line and
// the caption, which carries the "changed" marker. Entries and the edit text
// are the user's text exactly as the box holds it (UTF-16); status sentences
// and captions are built from the program's texts in the window's language
// (core/texts.h, core/language.h).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/texts.h"

namespace kestrove {

// What the editing commands do differently on the history shown: the words
// they report in, and the most entries the Add command makes (none: no limit).
struct ListRules {
  const text::ListWords* words = &text::kAddressWords;
  std::optional<std::size_t> add_limit = 15;
};

class EntryListView {
 public:
  virtual ~EntryListView() = default;

  virtual std::size_t Count() const = 0;
  virtual std::wstring Item(std::size_t index) const = 0;
  virtual std::vector<std::wstring> Items() const = 0;

  // Appends in order. When the address box refuses an entry, the ones before it
  // stay and OutOfResourcesError ("行を挿入できません") is thrown.
  virtual void Append(const std::vector<std::wstring>& entries) = 0;
  virtual void Remove(std::size_t index) = 0;
  virtual void Clear() = 0;
  // Clear() then the entries appended in order, as one update of the box,
  // each given as a C string.
  virtual void ReplaceTexts(std::span<const wchar_t* const> entries) = 0;
  // Around a list filled by many Append calls: the box may stay undrawn from
  // the one to the other, so that it is drawn once, filled.
  virtual void BeginFilling() {}
  virtual void EndFilling() {}
  void Replace(const std::vector<std::wstring>& entries) {
    std::vector<const wchar_t*> texts;
    texts.reserve(entries.size());
    for (const std::wstring& entry : entries) texts.push_back(entry.c_str());
    ReplaceTexts(texts);
  }

  // Index of the entry the user picked; negative when none is.
  virtual int ItemIndex() const = 0;
  virtual std::wstring EditText() const = 0;
  virtual void SetEditText(const std::wstring& text) = 0;

  virtual void SetStatus(const std::wstring& sentence) = 0;
  virtual std::wstring Caption() const = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;

  const ListRules& Rules() const { return rules_; }
  const text::ListWords& Words() const { return *rules_.words; }
  // A window that shows the words overrides this to relabel itself as well.
  virtual void SetRules(const ListRules& rules) { rules_ = rules; }

 private:
  ListRules rules_;
};

}  // namespace kestrove
