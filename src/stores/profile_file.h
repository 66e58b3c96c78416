// A profile file (Windows INI format) shaped like the operations the stores
// need. Creating one only records the file name; releasing it flushes the
// platform's buffered writes. Section and key names compare without regard to
// letter case. Names, values and lines are UTF-16; the platform stores them
// in the file's own encoding (the ANSI code page, or UTF-16 for a file that
// begins with a byte-order mark).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrove {

// The presence test lists the section's key names into a buffer of this many
// characters; a name beyond it is not found.
inline constexpr std::size_t kKeyNamesBufferChars = 16384;

// The longest value a per-key read hands back, in characters (its buffer holds
// one more, the terminating zero).
inline constexpr std::size_t kProfileValueMax = 2047;

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The key's value, or `fallback` when the file, section or key is missing.
  // Blanks around the value and one pair of enclosing quotes are dropped; at
  // most kProfileValueMax characters come back.
  virtual std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& fallback) = 0;
  // Sets the key in place, adding key, section or file when missing. When the
  // platform refuses: ProfileFileError "%s に書き込めません" with the file name.
  virtual void WriteString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) = 0;
  // Removes the key's line, leaving every other line. When the platform
  // refuses: ProfileFileError as above.
  virtual void DeleteKey(const std::wstring& section, const std::wstring& key) = 0;
  // True when the key is among the section's key names (listed into
  // kKeyNamesBufferChars characters); false when file or section is missing
  // or unreadable.
  virtual bool ValueExists(const std::wstring& section, const std::wstring& key) = 0;

  // True when the platform would store this text in the file and read it back
  // unchanged: every character has its own code in the file's encoding (no
  // best-fit substitute, no "?"). Line breaks are not judged here.
  virtual bool CanStore(const std::wstring& value) = 0;

  // Whole-section access, for many keys at once (see stores/list_file_section.h).
  // The section's lines as the platform lists them, in file order: "key=value",
  // or the bare text of a line without "="; no comments or blank lines. Empty
  // when the file or the section is missing.
  std::vector<std::wstring> ReadSectionValues(const std::wstring& section);
  // The same lines in one block, as the platform hands them over: each line
  // followed by a NUL (SectionLines splits them).
  virtual std::vector<wchar_t> ReadSectionBlock(const std::wstring& section) = 0;
  // Replaces every line of the section by `lines`, adding the section or the
  // file when missing. When the platform refuses: ProfileFileError as above.
  virtual void WriteSectionValues(const std::wstring& section, const std::vector<std::wstring>& lines) = 0;
  // The file's text as stored, decoded the way the platform reads it: from the
  // ANSI code page, or from UTF-16 after a byte-order mark, which stays at the
  // start as U+FEFF. Nothing when it cannot be read (missing, a folder,
  // locked) or does not decode exactly (bytes the code page does not define).
  virtual std::optional<std::wstring> ReadStoredText() = 0;
};

// The lines of a block from ReadSectionBlock, each up to its NUL; the list
// ends at the block's end or at an empty line.
std::vector<std::wstring_view> SectionLines(const std::vector<wchar_t>& block);

class ProfileFactory {
 public:
  virtual ~ProfileFactory() = default;
  virtual std::unique_ptr<ProfileFile> Open(const std::wstring& file_name) = 0;

  // Replacing a file whole, in three steps: a copy made beside it, changed,
  // then put in its place.
  //
  // A file beside the file `path` names, under the one name kept for that
  // file's copy (so a copy left by a save cut short is taken over, not added
  // to), holding the file's bytes (empty when there is no such file); its
  // full name. Nothing when it cannot be made (a missing folder, `path` a
  // folder or unreadable, a path too long for the copy's name), and then no
  // copy is left.
  virtual std::optional<std::wstring> CopyBeside(const std::wstring& path) = 0;
  // Puts the file `copy` in place of `path` in one step: `path` then holds
  // the copy's bytes, keeps its attributes, and `copy` is gone. False when the platform refuses;
  // then both are as they were.
  virtual bool ReplaceWith(const std::wstring& path, const std::wstring& copy) = 0;
  // Deletes the file, if it can; nothing is reported.
  virtual void Remove(const std::wstring& path) = 0;
};

}  // namespace kestrove
