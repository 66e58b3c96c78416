// What a history kept in a file of its own needs from the platform: the
// folder it lives under, the file's size and time, reading it as a stream,
// replacing it whole, and the named lock the history's own program writes it
// under. Errors are HistoryFileError, with the message to show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrove {

struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t write_time = 0;  // FILETIME
  bool operator==(const FileStamp&) const = default;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` next bytes into `buffer`; 0 at the end. Throws when the
  // file cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// A new file's bytes on their way to taking the file's place. Until Commit
// the file is as it was; dropped without Commit, what was written goes.
class FileReplacement : public ByteSink {
 public:
  // The new bytes take the file's place in one step, with its attributes
  // (through a link, in place of the file it points to). Throws when they
  // cannot; the file is then as it was.
  virtual void Commit() = 0;
};

// Held until destroyed.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

class HistoryFiles {
 public:
  virtual ~HistoryFiles() = default;

  // The user's roaming application data folder, without a trailing "\".
  virtual std::wstring RoamingAppData() = 0;
  // The path in lower case, as the system's invariant case mapping has it.
  virtual std::wstring LowerCase(const std::wstring& path) = 0;
  // Nothing when there is no such file (or no such folder).
  virtual std::optional<FileStamp> StampOf(const std::wstring& path) = 0;
  // Null when there is no such file (or no such folder).
  virtual std::unique_ptr<ByteSource> OpenToRead(const std::wstring& path) = 0;
  // Begins a new file for `path`, its folders made when missing.
  virtual std::unique_ptr<FileReplacement> Replace(const std::wstring& path) = 0;
  // The named mutex, waited for up to `wait_ms`; null when it stayed held
  // by another.
  virtual std::unique_ptr<HeldLock> Lock(const std::wstring& name, unsigned wait_ms) = 0;
};

}  // namespace kestrove
