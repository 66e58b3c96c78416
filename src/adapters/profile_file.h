// The profile-file object over the Windows profile functions (wide functions:
// the platform keeps the file in its own encoding, the ANSI code page or
// UTF-16 after a byte-order mark).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stores/profile_file.h"
#include "adapters/file_replacement.h"

namespace kestrove::win {

// Creating one records the file name only; nothing is opened or created. The
// name is passed to the platform as given, so it should be a full path (a
// relative one is resolved in the Windows folder). Releasing the object flushes
// the platform's buffered writes for the file.
class SystemProfileFile : public ProfileFile {
 public:
  explicit SystemProfileFile(std::wstring file_name) : file_name_(std::move(file_name)) {}
  ~SystemProfileFile() override;
  SystemProfileFile(const SystemProfileFile&) = delete;
  SystemProfileFile& operator=(const SystemProfileFile&) = delete;

  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override;
  void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override;
  void DeleteKey(const std::wstring& section, const std::wstring& key) override;
  bool ValueExists(const std::wstring& section, const std::wstring& key) override;
  // A file that does not begin with the UTF-16 byte-order mark (or does not
  // exist yet) is stored in the ANSI code page: the text must come back from
  // it unchanged, with no character replaced by a best fit or the default.
  bool CanStore(const std::wstring& value) override;
  std::vector<wchar_t> ReadSectionBlock(const std::wstring& section) override;
  void WriteSectionValues(const std::wstring& section, const std::vector<std::wstring>& lines) override;
  std::optional<std::wstring> ReadStoredText() override;

  // The section's key names in file order, as the platform lists them into a
  // 16384-character buffer: names that do not fit are left out (the last one
  // listed may be cut). Empty when the file or the section is missing.
  std::vector<std::wstring> ReadSection(const std::wstring& section) const;

 private:
  std::wstring file_name_;
  bool written_ = false;  // a write was asked for: flush at release
};

class SystemProfileFactory : public ProfileFactory {
 public:
  std::unique_ptr<ProfileFile> Open(const std::wstring& file_name) override {
    return std::make_unique<SystemProfileFile>(file_name);
  }
  std::optional<std::wstring> CopyBeside(const std::wstring& path) override { return win::CopyBeside(path); }
  bool ReplaceWith(const std::wstring& path, const std::wstring& copy) override {
    return win::ReplaceWith(path, copy);
  }
  void Remove(const std::wstring& path) override { RemoveFile(path); }
};

}  // namespace kestrove::win
