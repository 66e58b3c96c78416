// List files: profile files whose section URLs holds the list as url1,
// url2, ... in order. Reading stops at the first missing or empty entry;
// saving leaves url1 ... urlN and no other numbered key in the section, and
// every other key and section as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text_block.h"
#include "stores/profile_file.h"

namespace kestrove {

// The file's entries url1, url2, ... up to the first missing or empty one;
// nothing when section URLs has no key url1 (the file is then not a list file
// and is left alone). Reading raises no error: whatever cannot be read counts
// as missing.
std::optional<std::vector<std::wstring>> ReadListFile(ProfileFactory& profiles, const std::wstring& path);
// The same entries in one block of text, for a long list.
std::optional<TextBlock> ReadListFileEntries(ProfileFactory& profiles, const std::wstring& path);

// Writes the entries as url1 ... urlN into section URLs, after removing every
// key named "url" and digits from it. No entries: a file whose section holds
// no such key is left alone, and no file is created. An entry the file cannot
// hold as one value (a line break, a character the file's encoding cannot
// store) throws ProfileFileError naming the first such entry before anything
// is written. Entries of any length are written and read back whole.
// The file is replaced whole or not at all: the entries go into a copy of it
// beside it, which then takes its place in one step. A step the platform
// refuses throws ProfileFileError ("%s に書き込めません" with `path`), and
// the file is left as it was, with no copy beside it.
void WriteListFile(ProfileFactory& profiles, const std::wstring& path, const std::vector<std::wstring>& entries);

// The halves of the above on an open file: the entries read from the whole
// section at once (whether or not url1 is there); the whole section written
// at once (falling back to one platform call per key where only that is sure
// to give the same file), and that per-key way itself: every numbered key
// deleted, then url1 ... urlN written.
TextBlock ReadListEntries(ProfileFile& file);
// True when the section was written in one piece (or needed no change), false
// when it went key by key.
bool WriteListEntries(ProfileFile& file, const std::vector<std::wstring>& entries);
void WriteListEntriesKeyByKey(ProfileFile& file, const std::vector<std::wstring>& entries);

}  // namespace kestrove
