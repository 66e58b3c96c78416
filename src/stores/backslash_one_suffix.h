// The Run box stores each command with a trailing "\1" (a backslash and the
// digit one: how the command's window is shown); the list shows the command
// without it. Which entries were read without it, so that writing puts it
// back only where it was, and on every entry that is new to the list.
#pragma once

#include <string>
#include <unordered_map>

namespace kestrove {

class BackslashOneSuffixes {
 public:
  // The text a stored command is shown as: one trailing "\1" taken off. The
  // first reading of a shown text since the last ForgetAll decides whether it
  // is stored with the suffix.
  std::wstring Read(std::wstring stored);
  // The text to store for a listed entry: with the suffix, unless it was read
  // without one.
  std::wstring Stored(const std::wstring& entry) const;
  // The entry is no longer listed: listed again, it is new.
  void Forget(const std::wstring& entry) { had_suffix_.erase(entry); }
  // No entry listed is one that was read.
  void ForgetAll() { had_suffix_.clear(); }

 private:
  std::unordered_map<std::wstring, bool> had_suffix_;  // by the text shown
};

}  // namespace kestrove
