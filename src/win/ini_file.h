// The profile-file object over the Windows profile functions (ANSI).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stores/profile_file.h"

namespace kestrove::win {

// Creating one records the file name only; nothing is opened or created. The
// name is passed to the platform as given, so it should be a full path (a
// relative one is resolved in the Windows folder). Releasing the object flushes
// the platform's buffered writes for the file.
class TIniFile : public ProfileFile {
 public:
  explicit TIniFile(std::string file_name) : file_name_(std::move(file_name)) {}
  ~TIniFile() override;
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return file_name_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
  bool ValueExists(const std::string& section, const std::string& key) override;
  std::vector<std::string> ReadSectionValues(const std::string& section) override;
  void WriteSectionValues(const std::string& section, const std::vector<std::string>& lines) override;
  std::optional<std::string> ReadStoredText() override;

  // The section's key names in file order, as the platform lists them into a
  // 16384-byte buffer: names that do not fit are left out (the last one listed
  // may be cut). Empty when the file or the section is missing.
  std::vector<std::string> ReadSection(const std::string& section) const;

 private:
  std::string file_name_;
};

class TIniFileFactory : public ProfileFactory {
 public:
  std::unique_ptr<ProfileFile> Open(const std::string& file_name) override {
    return std::make_unique<TIniFile>(file_name);
  }
};

}  // namespace kestrove::win
