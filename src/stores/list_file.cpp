#include "stores/list_file.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "stores/entry_name.h"
#include "stores/list_file_section.h"

namespace kestrove {
namespace {

// A profile value is one line: a line break inside it would read back as
// another line.
bool FitsInOneValue(ProfileFile& file, const std::wstring& entry) {
  return entry.find_first_of(L"\r\n") == std::wstring::npos && file.CanStore(entry);
}

// The name of a section line as the platform lists it: up to its "=", without
// blanks around it.
std::wstring_view LineName(std::wstring_view line) {
  line = line.substr(0, line.find(L'='));
  while (!line.empty() && (line.front() == L' ' || line.front() == L'\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == L' ' || line.back() == L'\t')) line.remove_suffix(1);
  return line;
}

bool HoldsNumberedLines(ProfileFile& file) {
  const std::vector<std::wstring> lines = file.ReadSectionValues(name::kListSection);
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::wstring& line) { return IsNumberedName(LineName(line)); });
}

[[noreturn]] void ThrowCannotWrite(const std::wstring& path) {
  throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, path));
}

// The presence test lists the names of the section's lines that have a "="
// (in file order, as the section's lines come) into a buffer. A key found
// among those lines with the names before it and its own well inside that
// buffer is certainly listed there too, so the section's one read answers
// for the test; anything else is left to the platform's own test.
bool ListedEarly(const std::vector<std::wstring_view>& lines, const std::wstring& key) {
  const std::wstring wanted = FoldKey(key);
  std::size_t listed = 0;  // characters the names before take, each with its NUL
  for (const std::wstring_view line : lines) {
    const auto equals = line.find(L'=');
    if (equals == std::wstring::npos) continue;
    std::wstring_view name(line.data(), equals);
    while (!name.empty() && (name.back() == L' ' || name.back() == L'\t')) name.remove_suffix(1);
    listed += name.size() + 1;
    if (listed + 2 >= kKeyNamesBufferChars) return false;
    if (FoldKey(std::wstring(name)) == wanted) return true;
  }
  return false;
}

// A list file as this program writes it holds url1, url2, ... in order from
// the section's first line: each such line is the first of its name and its
// entry is marked where the platform's block holds it. Past the first line
// that is not, each entry is looked up by name as the per-key read does, among
// the lines left (the names taken are not among the ones still to look up).
// Entries of any length come back whole: the block holds every line whole.
TextBlock EntriesOf(std::vector<wchar_t> block, const std::vector<std::wstring_view>& lines) {
  const wchar_t* const base = block.data();
  TextBlock entries(std::move(block));  // a moved vector keeps its characters where the lines see them
  std::size_t taken = 0;
  for (; taken < lines.size(); ++taken) {
    const std::optional<std::wstring_view> value = EntryValue(lines[taken], taken + 1);
    if (!value) break;
    if (value->empty()) return entries;
    entries.Mark(static_cast<std::size_t>(value->data() - base), value->size());
  }
  const std::vector<std::wstring> rest(lines.begin() + static_cast<std::ptrdiff_t>(taken), lines.end());
  const SectionValues values(rest);
  for (;;) {
    const std::wstring entry = values.Read(EntryName(entries.size() + 1));
    if (entry.empty()) return entries;
    entries.Append(entry);
  }
}

}  // namespace

std::optional<TextBlock> ReadListFileEntries(ProfileFactory& profiles, const std::wstring& path) {
  auto file = profiles.Open(path);
  std::vector<wchar_t> block = file->ReadSectionBlock(name::kListSection);
  const std::vector<std::wstring_view> lines = SectionLines(block);
  if (!ListedEarly(lines, EntryName(1)) && !file->ValueExists(name::kListSection, EntryName(1))) {
    return std::nullopt;
  }
  return EntriesOf(std::move(block), lines);
}

TextBlock ReadListEntries(ProfileFile& file) {
  std::vector<wchar_t> block = file.ReadSectionBlock(name::kListSection);
  const std::vector<std::wstring_view> lines = SectionLines(block);
  return EntriesOf(std::move(block), lines);
}

std::optional<std::vector<std::wstring>> ReadListFile(ProfileFactory& profiles, const std::wstring& path) {
  const std::optional<TextBlock> entries = ReadListFileEntries(profiles, path);
  if (!entries) return std::nullopt;
  return entries->Strings();
}

// The entries are written into a copy of the file beside it, which then takes
// the file's place in one step: a save cut short leaves the old file whole.
// Whatever fails, the copy is removed and the error names the file itself.
void WriteListFile(ProfileFactory& profiles, const std::wstring& path, const std::vector<std::wstring>& entries) {
  {
    const auto file = profiles.Open(path);
    // An empty list changes only a file that holds entries: none is created.
    if (entries.empty() && !HoldsNumberedLines(*file)) return;
    for (const std::wstring& entry : entries) {
      if (!FitsInOneValue(*file, entry)) throw ProfileFileError(FormatText(text::kErrorEntryNotStorable, entry));
    }
  }
  const std::optional<std::wstring> copy = profiles.CopyBeside(path);
  if (!copy) ThrowCannotWrite(path);
  try {
    {
      const auto file = profiles.Open(*copy);
      WriteListEntries(*file, entries);
    }  // released: the platform's buffered writes are in the copy before it moves
    if (!profiles.ReplaceWith(path, *copy)) ThrowCannotWrite(path);
  } catch (const ProfileFileError&) {
    profiles.Remove(*copy);
    ThrowCannotWrite(path);
  } catch (...) {
    profiles.Remove(*copy);
    throw;
  }
}

// Every numbered line goes, whatever its number, and url1 ... urlN come after
// the section's other lines: the same file both ways, as deleting a key by
// name removes only the first line of that name.
bool WriteListEntries(ProfileFile& file, const std::vector<std::wstring>& entries) {
  std::vector<KeyWrite> writes;
  writes.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) writes.emplace_back(EntryName(i + 1), entries[i]);

  const std::vector<std::wstring> lines = file.ReadSectionValues(name::kListSection);
  const auto plan = PlanSectionRewrite(file.ReadStoredText(), name::kListSection, lines, writes, IsNumberedName);
  if (!plan) {
    WriteListEntriesKeyByKey(file, entries);
    return false;
  }
  if (plan->changes) file.WriteSectionValues(name::kListSection, plan->lines);
  return true;
}

void WriteListEntriesKeyByKey(ProfileFile& file, const std::vector<std::wstring>& entries) {
  for (const std::wstring& line : file.ReadSectionValues(name::kListSection)) {
    const std::wstring_view name = LineName(line);
    if (IsNumberedName(name)) file.DeleteKey(name::kListSection, std::wstring(name));
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    file.WriteString(name::kListSection, EntryName(i + 1), entries[i]);
  }
}

}  // namespace kestrove
