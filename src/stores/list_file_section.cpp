#include "stores/list_file_section.h"

#include <string_view>

namespace kestrove {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks, and the other white space the platform's per-key write drops from
// either end of a value.
bool IsSpace(char c) { return IsBlank(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool WritesAsIs(const std::string& value) {
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
  return value.empty() || (!IsSpace(value.front()) && !IsSpace(value.back()));
}

// The stored file cut into lines, each of which ended in CR LF. Nothing when
// the file is not plain text of that kind.
std::optional<std::vector<std::string_view>> PlainLines(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find_first_of("\r\n");
    if (end == std::string_view::npos || text.substr(end, 2) != "\r\n") return std::nullopt;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// A line that the platform may take for a section head: its first non-blank
// byte is "[". (The first byte of a line is never the second byte of a
// double-byte character.)
bool LooksLikeHead(std::string_view line) {
  line = TrimBlanks(line);
  return !line.empty() && line.front() == '[';
}

// The name a head-like line could give, read as loosely as any reader might:
// up to the first "]" or the end, without blanks around it.
std::string HeadName(std::string_view line) {
  line = TrimBlanks(line);
  line.remove_prefix(1);
  return std::string(TrimBlanks(line.substr(0, line.find(']'))));
}

}  // namespace

std::string FoldKey(std::string key) {
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

SectionValues::SectionValues(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::string_view text(line);
    const auto equals = text.find('=');
    Entry entry;
    entry.has_value = equals != std::string_view::npos;
    if (entry.has_value) entry.value = TrimBlanks(text.substr(equals + 1));
    first_.emplace(FoldKey(std::string(TrimBlanks(text.substr(0, equals)))), std::move(entry));
  }
}

std::optional<std::string> SectionValues::Read(const std::string& key) const {
  const auto found = first_.find(FoldKey(key));
  if (found == first_.end() || !found->second.has_value) return std::string();
  const std::string& value = found->second.value;
  if (value.size() >= kProfileValueMax) return std::nullopt;
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<SectionRewrite> PlanSectionRewrite(const std::optional<std::string>& stored,
                                                 const std::string& section,
                                                 const std::vector<std::string>& platform_lines,
                                                 const std::vector<KeyWrite>& writes) {
  for (const auto& write : writes) {
    if (!WritesAsIs(write.second)) return std::nullopt;
  }

  // The section's lines as stored must be the platform's lines, byte for byte:
  // then a rewrite from those lines puts back what was there.
  if (stored) {
    const auto lines = PlainLines(*stored);
    if (!lines) return std::nullopt;
    const std::string wanted = FoldKey(section);
    std::optional<std::size_t> head;
    for (std::size_t i = 0; i < lines->size(); ++i) {
      const std::string_view line = (*lines)[i];
      if (!LooksLikeHead(line) || FoldKey(HeadName(line)) != wanted) continue;
      if (head || line != "[" + HeadName(line) + "]") return std::nullopt;
      head = i;
    }
    std::vector<std::string_view> body;
    if (head) {
      for (std::size_t i = *head + 1; i < lines->size() && !LooksLikeHead((*lines)[i]); ++i) {
        body.push_back((*lines)[i]);
      }
    }
    if (body.size() != platform_lines.size()) return std::nullopt;
    for (std::size_t i = 0; i < body.size(); ++i) {
      const auto equals = body[i].find('=');
      if (body[i] != platform_lines[i] || equals == std::string_view::npos) return std::nullopt;
      const std::string_view key = body[i].substr(0, equals);
      if (TrimBlanks(key) != key) return std::nullopt;
    }
  } else if (!platform_lines.empty()) {
    return std::nullopt;
  }

  SectionRewrite plan;
  plan.lines = platform_lines;
  std::unordered_map<std::string, std::size_t> line_of;  // by FoldKey(name): first line of that name
  for (std::size_t i = 0; i < plan.lines.size(); ++i) {
    const std::string& line = plan.lines[i];
    line_of.emplace(FoldKey(line.substr(0, line.find('='))), i);
  }
  for (const auto& [key, value] : writes) {
    const auto [at, added] = line_of.emplace(FoldKey(key), plan.lines.size());
    if (added) {
      plan.lines.push_back(key + "=" + value);
      plan.changes = true;
      continue;
    }
    std::string& line = plan.lines[at->second];
    std::string updated = line.substr(0, line.find('=') + 1) + value;
    if (updated != line) {
      line = std::move(updated);
      plan.changes = true;
    }
  }
  return plan;
}

}  // namespace kestrove
