/*
 * Cuts a section's block at its NULs into views that stay valid only while the block does, or into
 * strings of their own.
 */
#include "stores/profile_file.h"

#include <algorithm>

namespace kestrove {

std::vector<std::wstring_view> SectionLines(const std::vector<wchar_t>& block) {
  std::vector<std::wstring_view> lines;
  const wchar_t* const end = block.data() + block.size();
  // With "a=1", NUL, "b=2", NUL, NUL, the last NUL stands where a third line would start and ends
  // the list.
  for (const wchar_t* line = block.data(); line < end && *line != L'\0';) {
    const wchar_t* line_end = std::find(line, end, L'\0');
    lines.emplace_back(line, static_cast<std::size_t>(line_end - line));
    line = line_end + 1;
  }
  return lines;
}

std::vector<std::wstring> ProfileFile::ReadSectionValues(const std::wstring& section) {
  const std::vector<wchar_t> block = ReadSectionBlock(section);
  const std::vector<std::wstring_view> lines = SectionLines(block);
  // Copied here because the views point into the local block, freed on return.
  return std::vector<std::wstring>(lines.begin(), lines.end());
}

}  // namespace kestrove
