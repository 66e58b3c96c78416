// The address line of a connection file (.rdp), "full address:s:" and the
// computer that Remote Desktop Connection's Computer box shows when it opens.
// The file is UTF-16 LE after a byte-order mark, as Remote Desktop Connection
// writes it, or 8-bit text (after a UTF-8 mark or none); its lines end in
// CR LF or LF.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stores/rdp_file.h"

namespace kestrove {

// The file with the value of every address line that names one of `hosts`
// taken out, so that the line reads "full address:s:"; every other byte
// (the mark, the line ends, the other lines, a last line without an end)
// stays. A value names a host when it equals it ignoring ASCII letter case:
// "host:3390" names the entry "host:3390", not "host". In an 8-bit file
// only a host of ASCII characters can match. Nothing when no line names one.
std::optional<RdpBytes> WithoutAddressOf(const RdpBytes& file, const std::vector<std::wstring>& hosts);

}  // namespace kestrove
