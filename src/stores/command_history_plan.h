// Reading and writing PowerShell's command history file (command_history_codec.h)
// as streams: the list holds each command once, while the file keeps every
// record. A write keeps each record of a listed command byte for byte and in
// its place, removes the records of commands no longer listed, and appends
// the listed commands the file does not hold; bytes another program appended
// after the read stay at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stores/byte_hash.h"
#include "stores/entry_sink.h"
#include "stores/history_file.h"
#include "stores/work_crew.h"

namespace kestrove {

// The bytes at the start of the file that the list was last read from or
// written as: all the file held at a read; at a write, all but what another
// program had appended.
struct SeenBytes {
  std::uint64_t size = 0;
  std::uint64_t hash = ByteHash().Value();
  // They end with a closed record (IsClosedRecord), or hold none: bytes
  // appended after them begin a record of their own.
  bool closed = true;
};

// How the file is gone through: blocks of `piece_bytes` for each of
// `helpers` threads, which look their records up at once while the next
// block is read.
struct StreamShape {
  std::size_t helpers = WorkCrew::HelpersFor(4);
  std::size_t piece_bytes = 128 << 10;
};

// Hands the sink (cleared first) every command of the file once, the most
// recently run first (by its last record), empty ones left out. Returns what
// was read.
SeenBytes ReadCommandHistory(ByteSource& file, EntrySink& sink, const StreamShape& shape = {});

// Whether the file still begins with the seen bytes, so that anything after
// them was appended: reads as far as they go.
bool BeginsWith(ByteSource& file, const SeenBytes& seen);

// Writes to `out` the history for `entries` (the list, most recent first):
// the byte-order mark of `old_file` if it has one; its records up to the end
// of `seen` whose command is listed, unchanged (the others, empty records
// among them, left out); each listed command none of them holds, a new record,
// the list's last first so that a read gives them back in the list's order;
// then the rest of `old_file` as it is. When `old_file` does not begin with
// the seen bytes, all of it is seen: its records are kept or left out alike
// and the new records go at the end. `old_file` is null when there is none.
// Returns the bytes written before that rest.
SeenBytes WriteCommandHistory(ByteSource* old_file, const SeenBytes& seen, const std::vector<std::wstring>& entries,
                              ByteSink& out, const StreamShape& shape = {});

}  // namespace kestrove
