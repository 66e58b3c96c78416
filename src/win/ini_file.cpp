#include "win/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "core/errors.h"
#include "core/texts.h"

namespace kestrove::win {
namespace {

// Values come back through a 2048-byte buffer: at most 2047 bytes and a NUL.
constexpr DWORD kValueBufferSize = 2048;
constexpr DWORD kSectionBufferSize = 16384;
// Whole sections are read through a buffer that grows up to this size; the
// platform cuts a larger section there.
constexpr std::size_t kMaxSectionBuffer = 1u << 30;
constexpr LONGLONG kMaxStoredText = 1LL << 30;

// Compares as the user's locale does, without regard to letter case.
bool SameText(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

// All-NULL arguments flush the platform's cached copy of the file to disk.
TIniFile::~TIniFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, file_name_.c_str()); }

// The platform drops blanks around the value and one pair of enclosing quotes,
// and cuts a long value to fit the buffer.
std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) {
  // Cutting a value inside a double-byte character, Wine counts the byte it
  // leaves unwritten: the text ends at the first zero within the count.
  char buffer[kValueBufferSize] = {};
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer,
                                                kValueBufferSize, file_name_.c_str());
  return std::string(buffer, strnlen(buffer, std::min(length, kValueBufferSize - 1)));
}

// Section, key and value are never NULL here: a NULL value would delete the key
// and a NULL key the whole section.
void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file_name_.c_str())) {
    throw EIniFileException(FormatText(text::kErrorCannotWriteFile, file_name_));
  }
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) {
  const std::vector<std::string> names = ReadSection(section);
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return SameText(name, key); });
}

// A NULL key asks for the section's key names, each followed by a NUL, the list
// ending in a second NUL. When they do not fit, the platform cuts the list and
// returns the buffer size less two.
std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
  std::vector<char> buffer(kSectionBufferSize);
  const DWORD length = std::min(
      GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(), kSectionBufferSize, file_name_.c_str()),
      kSectionBufferSize - 1);
  std::vector<std::string> names;
  for (DWORD at = 0; at < length && buffer[at] != '\0';) {
    const char* name = buffer.data() + at;
    const char* end = buffer.data() + length;
    const auto size = static_cast<DWORD>(std::find(name, end, '\0') - name);
    names.emplace_back(name, size);
    at += size + 1;
  }
  return names;
}

// The platform fills the buffer with "line\0line\0\0". When the section does
// not fit, it cuts the list and returns the buffer size less two; the buffer
// then grows and the section is read again.
std::vector<std::string> TIniFile::ReadSectionValues(const std::string& section) {
  std::vector<char> buffer(64 * 1024);
  DWORD length = 0;
  for (;;) {
    length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                       file_name_.c_str());
    if (length + 2 < buffer.size() || buffer.size() >= kMaxSectionBuffer) break;
    buffer.resize(std::min<std::size_t>(buffer.size() * 4, kMaxSectionBuffer));
  }
  length = std::min<DWORD>(length, static_cast<DWORD>(buffer.size()) - 1);
  std::vector<std::string> lines;
  for (DWORD at = 0; at < length && buffer[at] != '\0';) {
    const char* line = buffer.data() + at;
    const char* end = buffer.data() + length;
    const auto size = static_cast<DWORD>(std::find(line, end, '\0') - line);
    lines.emplace_back(line, size);
    at += size + 1;
  }
  return lines;
}

// The platform takes the lines as "line\0line\0\0" and puts them in place of
// everything the section held.
void TIniFile::WriteSectionValues(const std::string& section, const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) block.append(line).push_back('\0');
  block.push_back('\0');
  if (!WritePrivateProfileSectionA(section.c_str(), block.data(), file_name_.c_str())) {
    throw EIniFileException(FormatText(text::kErrorCannotWriteFile, file_name_));
  }
}

std::optional<std::string> TIniFile::ReadStoredText() {
  const HANDLE file = CreateFileA(file_name_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < kMaxStoredText) {
    text.resize(static_cast<std::size_t>(size.QuadPart));
  }
  std::size_t filled = 0;
  bool ok = true;
  for (;;) {
    if (filled == text.size()) text.resize(text.size() + 64 * 1024);
    DWORD got = 0;
    ok = ReadFile(file, text.data() + filled, static_cast<DWORD>(text.size() - filled), &got, nullptr);
    if (!ok || got == 0) break;
    filled += got;
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  text.resize(filled);
  return text;
}

}  // namespace kestrove::win
