#include "stores/list_file_section.h"

#include <string_view>

#include "stores/entry_name.h"

namespace kestrove {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Blanks, and the other white space the platform's per-key write drops from
// either end of a value.
bool IsSpace(wchar_t c) { return IsBlank(c) || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

std::wstring_view TrimBlanks(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool WritesAsIs(std::wstring_view value) {
  if (value.find_first_of(std::wstring_view(L"\r\n\0", 3)) != std::wstring_view::npos) return false;
  return value.empty() || (!IsSpace(value.front()) && !IsSpace(value.back()));
}

// The stored file cut into lines, each of which ended in CR LF. Nothing when
// the file is not plain text of that kind; a leading U+FEFF is the byte-order
// mark of a UTF-16 file.
std::optional<std::vector<std::wstring_view>> PlainLines(std::wstring_view text) {
  if (text.find(L'\0') != std::wstring_view::npos) return std::nullopt;
  if (text.starts_with(L'\xFEFF')) return std::nullopt;
  std::vector<std::wstring_view> lines;
  while (!text.empty()) {
    const auto end = text.find_first_of(L"\r\n");
    if (end == std::wstring_view::npos || text.substr(end, 2) != L"\r\n") return std::nullopt;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// A line that the platform may take for a section head: its first non-blank
// character is "[".
bool LooksLikeHead(std::wstring_view line) {
  line = TrimBlanks(line);
  return !line.empty() && line.front() == L'[';
}

// The name a head-like line could give, read as loosely as any reader might:
// up to the first "]" or the end, without blanks around it.
std::wstring HeadName(std::wstring_view line) {
  line = TrimBlanks(line);
  line.remove_prefix(1);
  return std::wstring(TrimBlanks(line.substr(0, line.find(L']'))));
}

}  // namespace

std::wstring FoldKey(std::wstring key) {
  for (wchar_t& c : key) c = FoldAscii(c);
  return key;
}

SectionValues::SectionValues(std::span<const std::wstring> lines) {
  for (const std::wstring& line : lines) {
    const std::wstring_view text(line);
    const auto equals = text.find(L'=');
    Entry entry;
    entry.has_value = equals != std::wstring_view::npos;
    if (entry.has_value) entry.value = TrimBlanks(text.substr(equals + 1));
    first_.emplace(FoldKey(std::wstring(TrimBlanks(text.substr(0, equals)))), std::move(entry));
  }
}

namespace {

// What the per-key read gives for a line's value (blanks around it already
// dropped), as a part of it.
std::wstring_view PerKeyValue(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::wstring SectionValues::Read(const std::wstring& key) const {
  const auto found = first_.find(FoldKey(key));
  if (found == first_.end() || !found->second.has_value) return std::wstring();
  return std::wstring(PerKeyValue(found->second.value));
}

std::optional<std::wstring_view> EntryValue(std::wstring_view line, std::size_t position) {
  const auto equals = line.find(L'=');
  if (equals == std::wstring_view::npos || EntryNumber(TrimBlanks(line.substr(0, equals))) != position) {
    return std::nullopt;
  }
  return PerKeyValue(TrimBlanks(line.substr(equals + 1)));
}

std::optional<SectionRewrite> PlanSectionRewrite(const std::optional<std::wstring>& stored,
                                                 const std::wstring& section,
                                                 const std::vector<std::wstring>& platform_lines,
                                                 const std::vector<KeyWrite>& writes,
                                                 bool (*cleared)(std::wstring_view name)) {
  for (const auto& write : writes) {
    if (!WritesAsIs(write.second)) return std::nullopt;
  }

  // The section's lines as stored must be the platform's lines exactly:
  // then a rewrite from those lines puts back what was there.
  if (stored) {
    const auto lines = PlainLines(*stored);
    if (!lines) return std::nullopt;
    const std::wstring wanted = FoldKey(section);
    std::optional<std::size_t> head;
    for (std::size_t i = 0; i < lines->size(); ++i) {
      const std::wstring_view line = (*lines)[i];
      if (!LooksLikeHead(line) || FoldKey(HeadName(line)) != wanted) continue;
      if (head || line != L"[" + HeadName(line) + L"]") return std::nullopt;
      head = i;
    }
    std::vector<std::wstring_view> body;
    if (head) {
      for (std::size_t i = *head + 1; i < lines->size() && !LooksLikeHead((*lines)[i]); ++i) {
        body.push_back((*lines)[i]);
      }
    }
    if (body.size() != platform_lines.size()) return std::nullopt;
    for (std::size_t i = 0; i < body.size(); ++i) {
      const auto equals = body[i].find(L'=');
      if (body[i] != platform_lines[i] || equals == std::wstring_view::npos) return std::nullopt;
      const std::wstring_view key = body[i].substr(0, equals);
      if (TrimBlanks(key) != key) return std::nullopt;
    }
  } else if (!platform_lines.empty()) {
    return std::nullopt;
  }

  SectionRewrite plan;
  plan.lines.reserve(platform_lines.size() + writes.size());
  for (const std::wstring& line : platform_lines) {
    if (!cleared || !cleared(std::wstring_view(line).substr(0, line.find(L'=')))) plan.lines.push_back(line);
  }
  std::unordered_map<std::wstring, std::size_t> line_of;  // by FoldKey(name): first line of that name
  line_of.reserve(platform_lines.size() + writes.size());
  for (std::size_t i = 0; i < plan.lines.size(); ++i) {
    const std::wstring& line = plan.lines[i];
    line_of.emplace(FoldKey(line.substr(0, line.find(L'='))), i);
  }
  for (const auto& [key, value] : writes) {
    const auto [at, added] = line_of.emplace(FoldKey(key), plan.lines.size());
    if (added) {
      std::wstring& line = plan.lines.emplace_back();
      line.reserve(key.size() + 1 + value.size());
      line.append(key).append(1, L'=').append(value);
      continue;
    }
    std::wstring& line = plan.lines[at->second];
    line.resize(line.find(L'=') + 1);
    line.append(value);
  }
  // Cleared lines written again as they were leave the file as it is.
  plan.changes = plan.lines != platform_lines;
  return plan;
}

}  // namespace kestrove
