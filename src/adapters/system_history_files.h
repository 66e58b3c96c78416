// The platform's side of HistoryFiles: the known folder, files read with
// ReadFile and replaced through a copy beside them (file_replacement.h), and
// named mutexes. Also whether a process of a given name runs.
#pragma once

#include <span>
#include <string>

#include "stores/history_file.h"

namespace kestrove::win {

class SystemHistoryFiles : public HistoryFiles {
 public:
  std::wstring RoamingAppData() override;
  std::wstring LowerCase(const std::wstring& path) override;
  std::optional<FileStamp> StampOf(const std::wstring& path) override;
  std::unique_ptr<ByteSource> OpenToRead(const std::wstring& path) override;
  std::unique_ptr<FileReplacement> Replace(const std::wstring& path) override;
  std::unique_ptr<HeldLock> Lock(const std::wstring& name, unsigned wait_ms) override;
};

// Whether a process whose executable has one of these names (letter case
// ignored) runs in the system.
bool ProcessRunning(std::span<const wchar_t* const> names);

}  // namespace kestrove::win
