// The connection file Remote Desktop Connection writes at every connection,
// Default.rdp in the user's Documents folder, as the Remote Desktop store
// reads and replaces it: whole, as bytes (it is a few hundred of them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrove {

// The file's content, as it is on disk.
using RdpBytes = std::vector<std::uint8_t>;

class RdpFile {
 public:
  virtual ~RdpFile() = default;

  // The file's full path; nothing when the Documents folder is not known.
  virtual std::optional<std::wstring> Path() = 0;
  // Sets `bytes` to the file's bytes, or to nothing when there is no such
  // file, and returns true; false when there is one that cannot be read.
  virtual bool Read(const std::wstring& path, std::optional<RdpBytes>& bytes) = 0;
  // Puts `bytes` in the file's place the way list files are saved: a copy
  // beside it, then one rename over it, the file's attributes (hidden) kept.
  // False, with the file as it was and no copy left, when it cannot.
  virtual bool Replace(const std::wstring& path, const RdpBytes& bytes) = 0;
};

}  // namespace kestrove
