// Remote Desktop Connection's connection file on disk: Default.rdp in the
// user's Documents folder (the known folder FOLDERID_Documents), read whole
// and replaced as list files are (file_replacement.h).
#pragma once

#include <optional>
#include <string>

#include "stores/rdp_file.h"

namespace kestrove::win {

class SystemRdpFile : public RdpFile {
 public:
  // Asks the shell for the Documents folder each time: it is asked only when
  // a write removes a computer.
  std::optional<std::wstring> Path() override;
  bool Read(const std::wstring& path, std::optional<RdpBytes>& bytes) override;
  bool Replace(const std::wstring& path, const RdpBytes& bytes) override;
};

}  // namespace kestrove::win
