// The histories other than the browser's, as the bench programs set them up,
// clear and check them with bare calls: each with its log-on option's key in
// the settings file, its key (without the leading "\") and the format of its
// values.
#pragma once

#include <cstddef>

#include "core/names.h"

namespace bench {

enum class Format { Numbered, Lettered, MruNumbered };

struct OtherHistory {
  const wchar_t* option_key;
  const wchar_t* key;
  Format format;
};

inline constexpr OtherHistory kOtherHistories[] = {
    {L"StartUpExplorer", kestrove::name::kTypedPathsKey + 1, Format::Numbered},
    {L"StartUpRun", kestrove::name::kRunMruKey + 1, Format::Lettered},
    {L"StartUpRemoteDesktop", kestrove::name::kRemoteDesktopKey + 1, Format::MruNumbered},
    {L"StartUpNetworkDrive", kestrove::name::kMapNetworkDriveMruKey + 1, Format::Lettered},
};
inline constexpr std::size_t kOthers = sizeof kOtherHistories / sizeof kOtherHistories[0];

}  // namespace bench
