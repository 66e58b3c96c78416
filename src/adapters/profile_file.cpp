#include "adapters/profile_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "core/errors.h"
#include "core/texts.h"
#include "stores/section_extent.h"
#include "win/unique_handle.h"

namespace kestrove::win {
namespace {

// Values come back through a buffer of the longest value and its NUL.
constexpr DWORD kValueBufferChars = kProfileValueMax + 1;
constexpr DWORD kSectionBufferChars = kKeyNamesBufferChars;
// What a buffer grows by, or starts with, when the size of what comes is not
// known beforehand.
constexpr std::size_t kGrowthStep = 64 * 1024;
// How many times over a section buffer grows when the section did not fit.
constexpr std::size_t kGrowthFactor = 16;
// A section the platform lists is never longer than the file it comes from,
// counted in characters against bytes: every line it lists is the line of the
// file less its line break, plus one NUL, and the list ends in a second NUL.
// The room left over shows that nothing was cut.
constexpr std::size_t kSectionSlack = 16;
// Whole sections are read through a buffer of at most this many characters;
// the platform cuts a larger section there.
constexpr std::size_t kMaxSectionChars = 1u << 29;
constexpr std::uint64_t kMaxStoredText = 1u << 30;

// The UTF-16 byte-order mark as the file holds it.
constexpr char kUtf16Mark[] = "\xFF\xFE";
constexpr char kUtf16BigEndianMark[] = "\xFE\xFF";

// Compares as the user's locale does, without regard to letter case.
bool SameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::optional<std::uint64_t> FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The file opened for reading, shared with writers; null when it cannot be.
UniqueKernelHandle OpenToRead(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// Up to `limit` bytes from the start of the file; nothing when it cannot be read.
std::optional<std::string> ReadBytes(const std::wstring& path, std::uint64_t limit) {
  const UniqueKernelHandle file = OpenToRead(path);
  if (!file) return std::nullopt;
  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size.QuadPart), limit)));
  }
  std::size_t filled = 0;
  while (filled < limit) {
    if (filled == bytes.size()) bytes.resize(std::min<std::uint64_t>(bytes.size() + kGrowthStep, limit));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &got, nullptr)) {
      return std::nullopt;
    }
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

// The bytes the section's lines take in the file as stored, read in pieces
// until they end; nothing for a UTF-16 file, a section name beyond ASCII, a
// file that cannot be read, or a section not found there.
std::optional<std::uint64_t> StoredSectionBytes(const std::wstring& path, const std::wstring& section) {
  if (!std::all_of(section.begin(), section.end(), [](wchar_t c) { return c < 0x80; })) return std::nullopt;
  const UniqueKernelHandle file = OpenToRead(path);
  if (!file) return std::nullopt;
  SectionExtent extent(std::string(section.begin(), section.end()));
  std::vector<char> piece(kGrowthStep);
  for (bool first = true; !extent.Done(); first = false) {
    DWORD got = 0;
    if (!ReadFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    const std::string_view bytes(piece.data(), got);
    if (first && (bytes.starts_with(kUtf16Mark) || bytes.starts_with(kUtf16BigEndianMark))) return std::nullopt;
    extent.Feed(bytes);
  }
  return extent.Bytes();
}

// The profile functions read and write a file that begins with the mark as
// UTF-16, any other as text in the ANSI code page.
bool IsUtf16File(const std::wstring& path) {
  const std::optional<std::string> start = ReadBytes(path, 2);
  return start && *start == kUtf16Mark;
}

// True when the text goes into the ANSI code page and back unchanged: no
// character without a code of its own (no best fit, no default character).
bool FitsAnsiCodePage(const std::wstring& text) {
  // Every ANSI code page of Windows holds ASCII as itself: most addresses need
  // no round trip.
  if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; })) return true;
  const int length = static_cast<int>(text.size());
  BOOL used_default = FALSE;
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, &used_default);
  if (size <= 0 || used_default) return false;
  // A list holds thousands of addresses, mostly short: their round trip goes
  // through buffers on the stack.
  constexpr int kOnStack = 512;
  char ansi_on_stack[kOnStack];
  wchar_t back_on_stack[kOnStack];
  std::vector<char> ansi_on_heap(size > kOnStack ? static_cast<std::size_t>(size) : 0);
  std::vector<wchar_t> back_on_heap(length > kOnStack ? text.size() : 0);
  char* ansi = size > kOnStack ? ansi_on_heap.data() : ansi_on_stack;
  wchar_t* back = length > kOnStack ? back_on_heap.data() : back_on_stack;
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, ansi, size, nullptr, &used_default) !=
          size ||
      used_default) {
    return false;
  }
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, size, back, length) == length &&
         std::equal(back, back + length, text.begin());
}

// The profile functions take a file name shorter than MAX_PATH only: for a
// longer one they answer success and write nothing.
bool NameFitsProfileFunctions(const std::wstring& file_name) { return file_name.size() < MAX_PATH; }

// "item\0item\0\0" as the platform filled the buffer, `length` characters
// before the closing NUL, kept as the block of its items: each followed by a
// NUL, the last one too when the platform cut it.
std::vector<wchar_t> ListBlock(std::vector<wchar_t> buffer, std::size_t length) {
  buffer.resize(std::min(length, buffer.size() - 1));
  if (!buffer.empty() && buffer.back() != L'\0') buffer.push_back(L'\0');
  return buffer;
}

}  // namespace

// All-NULL arguments flush the platform's cached copy of the file to disk. An
// object that wrote nothing has nothing to flush (and under Wine the call
// would drop the cached copy of a large file, which costs as much as reading
// it).
SystemProfileFile::~SystemProfileFile() {
  if (written_) WritePrivateProfileStringW(nullptr, nullptr, nullptr, file_name_.c_str());
}

// The platform drops blanks around the value and one pair of enclosing quotes,
// and cuts a long value to fit the buffer.
std::wstring SystemProfileFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& fallback) {
  wchar_t buffer[kValueBufferChars] = {};
  const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), fallback.c_str(), buffer,
                                                kValueBufferChars, file_name_.c_str());
  return std::wstring(buffer, wcsnlen(buffer, std::min(length, kValueBufferChars - 1)));
}

// Section, key and value are never NULL here: a NULL value would delete the key
// and a NULL key the whole section.
void SystemProfileFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  written_ = true;
  if (!NameFitsProfileFunctions(file_name_) ||
      !WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file_name_.c_str())) {
    throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, file_name_));
  }
}

// The one call that passes a NULL value, which is how the platform deletes a key.
void SystemProfileFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  written_ = true;
  if (!NameFitsProfileFunctions(file_name_) ||
      !WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, file_name_.c_str())) {
    throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, file_name_));
  }
}

bool SystemProfileFile::ValueExists(const std::wstring& section, const std::wstring& key) {
  const std::vector<std::wstring> names = ReadSection(section);
  return std::any_of(names.begin(), names.end(), [&](const std::wstring& name) { return SameText(name, key); });
}

// What the code page holds, UTF-16 holds too: the file is looked at only for
// a text beyond the code page.
bool SystemProfileFile::CanStore(const std::wstring& value) {
  return value.empty() || FitsAnsiCodePage(value) || IsUtf16File(file_name_);
}

// A NULL key asks for the section's key names, each followed by a NUL, the list
// ending in a second NUL. When they do not fit, the platform cuts the list and
// returns the buffer size less two.
std::vector<std::wstring> SystemProfileFile::ReadSection(const std::wstring& section) const {
  std::vector<wchar_t> buffer(kSectionBufferChars);
  const DWORD length = GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer.data(), kSectionBufferChars,
                                                file_name_.c_str());
  const std::vector<wchar_t> block = ListBlock(std::move(buffer), length);
  const std::vector<std::wstring_view> names = SectionLines(block);
  return std::vector<std::wstring>(names.begin(), names.end());
}

// The platform fills the buffer with "line\0line\0\0"; when the section does
// not fit, it cuts the list and returns the buffer size less two. Every read
// costs as much as the whole file, cut or not, so the buffer is sized to fit
// at the first read: from the bytes the section takes in the file (a line it
// lists is never longer than the line stored, line break included), read
// beforehand in small pieces, so that a small section of a large file costs a
// small buffer. When that cannot tell (a UTF-16 file, say), the buffer starts
// small. Should the section still not fit (the file changed in between, a
// relative name made the platform read another file, a line the platform
// counts to the section that looked like a head here), the buffer grows
// sixteen times over and the section is read again. While the file's size is
// known and not yet reached, it grows no further than that size (the section
// cannot be longer); past it, it grows on.
std::vector<wchar_t> SystemProfileFile::ReadSectionBlock(const std::wstring& section) {
  const std::optional<std::uint64_t> file_size = FileSize(file_name_);
  const std::size_t fits =
      file_size ? static_cast<std::size_t>(std::min<std::uint64_t>(*file_size + kSectionSlack, kMaxSectionChars))
                : kMaxSectionChars;
  const std::optional<std::uint64_t> stored = StoredSectionBytes(file_name_, section);
  const std::size_t start =
      stored ? static_cast<std::size_t>(std::min<std::uint64_t>(*stored + kSectionSlack, kMaxSectionChars))
             : kGrowthStep;
  std::vector<wchar_t> buffer(std::min(start, fits));
  DWORD length = 0;
  for (;;) {
    length = GetPrivateProfileSectionW(section.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                       file_name_.c_str());
    if (length + 2 < buffer.size() || buffer.size() >= kMaxSectionChars) break;
    std::size_t next = std::min(std::max(buffer.size() * kGrowthFactor, kGrowthStep), kMaxSectionChars);
    if (buffer.size() < fits) next = std::min(next, fits);
    buffer.assign(next, L'\0');
  }
  return ListBlock(std::move(buffer), length);
}

// The platform takes the lines as "line\0line\0\0" and puts them in place of
// everything the section held.
void SystemProfileFile::WriteSectionValues(const std::wstring& section, const std::vector<std::wstring>& lines) {
  std::wstring block;
  for (const std::wstring& line : lines) block.append(line).push_back(L'\0');
  block.push_back(L'\0');
  written_ = true;
  if (!NameFitsProfileFunctions(file_name_) ||
      !WritePrivateProfileSectionW(section.c_str(), block.data(), file_name_.c_str())) {
    throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, file_name_));
  }
}

std::optional<std::wstring> SystemProfileFile::ReadStoredText() {
  const std::optional<std::string> bytes = ReadBytes(file_name_, kMaxStoredText);
  // A file that fills the limit may go on beyond it: not judged.
  if (!bytes || bytes->size() >= kMaxStoredText) return std::nullopt;
  if (bytes->starts_with(kUtf16Mark)) {
    if (bytes->size() % sizeof(wchar_t) != 0) return std::nullopt;
    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    std::copy(bytes->begin(), bytes->end(), reinterpret_cast<char*>(text.data()));
    return text;
  }
  if (bytes->empty()) return std::wstring();
  const int size = static_cast<int>(bytes->size());
  const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes->data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes->data(), size, text.data(), length) != length) {
    return std::nullopt;
  }
  return text;
}

}  // namespace kestrove::win
