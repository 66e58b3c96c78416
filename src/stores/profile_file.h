// A profile file (Windows INI format) shaped like the operations the stores
// need. Creating one only records the file name; releasing it flushes the
// platform's buffered writes. Section and key names compare without regard to
// letter case.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrove {

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The key's value, or `fallback` when the file, section or key is missing.
  // Blanks around the value and one pair of enclosing quotes are dropped; at
  // most 2047 bytes come back.
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) = 0;
  // Sets the key in place, adding key, section or file when missing. When the
  // platform refuses: EIniFileException "%s に書き込めません" with the file name.
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  // True when the key is among the section's key names (listed into a
  // 16384-byte buffer); false when file or section is missing or unreadable.
  virtual bool ValueExists(const std::string& section, const std::string& key) = 0;

  // Whole-section access, for many keys at once (see stores/list_file_section.h).
  // The section's lines as the platform lists them, in file order: "key=value",
  // or the bare text of a line without "="; no comments or blank lines. Empty
  // when the file or the section is missing.
  virtual std::vector<std::string> ReadSectionValues(const std::string& section) = 0;
  // Replaces every line of the section by `lines`, adding the section or the
  // file when missing. When the platform refuses: EIniFileException as above.
  virtual void WriteSectionValues(const std::string& section, const std::vector<std::string>& lines) = 0;
  // The file's bytes as stored; nothing when it cannot be read (missing, a
  // folder, locked).
  virtual std::optional<std::string> ReadStoredText() = 0;
};

class ProfileFactory {
 public:
  virtual ~ProfileFactory() = default;
  virtual std::unique_ptr<ProfileFile> Open(const std::string& file_name) = 0;
};

}  // namespace kestrove
