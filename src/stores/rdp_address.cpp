#include "stores/rdp_address.h"

#include <cstddef>
#include <string_view>

#include "core/ascii.h"
#include "core/names.h"

namespace kestrove {
namespace {

// The file's text as code units: two bytes each, low byte first, after a
// UTF-16 LE mark; one byte each otherwise.
class Units {
 public:
  explicit Units(const RdpBytes& file) : file_(file) {
    if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xFE) {
      width_ = 2;
      start_ = 2;
    } else if (file.size() >= 3 && file[0] == 0xEF && file[1] == 0xBB && file[2] == 0xBF) {
      start_ = 3;
    }
    // An odd last byte of a UTF-16 file is no unit: it is kept as it is.
    count_ = (file.size() - start_) / width_;
  }
  std::size_t Count() const { return count_; }
  bool Wide() const { return width_ == 2; }
  wchar_t operator[](std::size_t i) const {
    const std::size_t at = start_ + i * width_;
    return static_cast<wchar_t>(width_ == 2 ? file_[at] | (file_[at + 1] << 8) : file_[at]);
  }
  // Where unit `i` begins in the file.
  std::size_t ByteOf(std::size_t i) const { return start_ + i * width_; }

 private:
  const RdpBytes& file_;
  std::size_t width_ = 1, start_ = 0, count_ = 0;
};

bool Equals(const Units& units, std::size_t from, std::size_t to, std::wstring_view text) {
  if (to - from != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (units[from + i] != text[i]) return false;
  }
  return true;
}

// In an 8-bit file a byte above 0x7F is a character of some code page, or a
// part of one, never the host's own character.
bool Names(const Units& units, std::size_t from, std::size_t to, std::wstring_view host) {
  if (to - from != host.size()) return false;
  for (std::size_t i = 0; i < host.size(); ++i) {
    if (!units.Wide() && host[i] > 0x7F) return false;
    if (FoldAscii(units[from + i]) != FoldAscii(host[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<RdpBytes> WithoutAddressOf(const RdpBytes& file, const std::vector<std::wstring>& hosts) {
  const Units units(file);
  constexpr std::wstring_view kLine = name::kRdpAddressLine;
  RdpBytes result;
  std::size_t kept_to = 0;  // bytes before this are in `result` already
  for (std::size_t line = 0; line < units.Count();) {
    std::size_t end = line;
    while (end < units.Count() && units[end] != L'\n') ++end;
    const std::size_t next = end < units.Count() ? end + 1 : end;
    if (end > line && units[end - 1] == L'\r') --end;
    const std::size_t value = line + kLine.size();
    if (value < end && Equals(units, line, value, kLine)) {
      for (const std::wstring& host : hosts) {
        if (!Names(units, value, end, host)) continue;
        result.insert(result.end(), file.begin() + static_cast<std::ptrdiff_t>(kept_to),
                      file.begin() + static_cast<std::ptrdiff_t>(units.ByteOf(value)));
        kept_to = units.ByteOf(end);
        break;
      }
    }
    line = next;
  }
  if (kept_to == 0) return std::nullopt;
  result.insert(result.end(), file.begin() + static_cast<std::ptrdiff_t>(kept_to), file.end());
  return result;
}

}  // namespace kestrove
