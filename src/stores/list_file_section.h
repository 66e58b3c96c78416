// Reading and writing many keys of one profile section at once, with the
// results that reading or writing each key on its own would give.
//
// The platform's per-key profile calls re-read (and, when writing, re-write)
// the whole file on every call, so a list of N entries costs N passes over the
// file. Here the section is fetched once as its lines ("key=value", as the
// platform lists them) and, for saving, written back once. Where a file could
// come out different from the per-key calls, the planner says so and the
// caller goes key by key instead.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "stores/profile_file.h"

namespace kestrove {

// Key names compare without regard to letter case. Only ASCII letters are
// folded; the keys looked up here ("url1", ...) are plain ASCII, and a name
// with other characters never matches one of them.
std::wstring FoldKey(std::wstring key);

// What the per-key read gives for each key of a section, worked out from the
// section's lines.
class SectionValues {
 public:
  explicit SectionValues(std::span<const std::wstring> lines);

  // The value a per-key read of `key` returns with the empty text as default
  // and room for any length: the first line of that name, its value without
  // blanks around it and without one pair of enclosing quotes; "" when the
  // key is missing or its line has no "=". A value of any length comes back
  // whole (the platform's own per-key read would cut it at kProfileValueMax).
  std::wstring Read(const std::wstring& key) const;

 private:
  struct Entry {
    bool has_value = false;
    std::wstring value;  // blanks around it dropped, quotes still on
  };
  std::unordered_map<std::wstring, Entry> first_;  // by FoldKey(name)
};

// For a line "name=value" whose name is the numbered entry name of
// `position` ("url" in any letter case, then the number): the part of the
// line that SectionValues::Read of that name gives when this line is the
// first of that name. Nothing for a line of another name or a line without
// "=".
std::optional<std::wstring_view> EntryValue(std::wstring_view line, std::size_t position);

// One key to write and its value, in the order the per-key calls would run.
// The value is seen where the caller keeps it: the list is not copied.
using KeyWrite = std::pair<std::wstring, std::wstring_view>;

// How to save `writes` into `section` with one section rewrite.
struct SectionRewrite {
  bool changes = false;             // false: the per-key calls would leave the file untouched
  std::vector<std::wstring> lines;  // the section's new lines
};

// Plans writing `writes` one after the other into `section` as a single
// rewrite of the section. `stored` is the file's text as stored and decoded
// (ProfileFile::ReadStoredText; nothing when it cannot be read, e.g. missing);
// `platform_lines` the section's lines as the platform lists them.
//
// Lines whose name `cleared` accepts are removed first (none when it is
// null). Existing keys (the first line of each name, in any letter case) get
// the new value in place under their old spelling; new keys go to the end of
// the section in order; every other line stays.
//
// Nothing when a rewrite could leave the file different from the per-key
// calls; then write key by key. That is the case when
// - a value has blanks at either end or a line break (the per-key write trims
//   or splits it differently), or a zero character;
// - the stored file is not plain: a zero character, a byte-order mark (a
//   leading U+FEFF), a line end other than CR LF, or no line end after its
//   last line;
// - the section's head is repeated or not written exactly as "[name]";
// - the section's stored lines are not exactly the platform's lines: comments,
//   blank lines, blanks around "=", lines without "=", text the platform reads
//   in another way;
// - the file cannot be read although the platform lists lines.
std::optional<SectionRewrite> PlanSectionRewrite(const std::optional<std::wstring>& stored,
                                                 const std::wstring& section,
                                                 const std::vector<std::wstring>& platform_lines,
                                                 const std::vector<KeyWrite>& writes,
                                                 bool (*cleared)(std::wstring_view name) = nullptr);

}  // namespace kestrove
