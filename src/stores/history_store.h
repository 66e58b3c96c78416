// A typed history as one registry format keeps it. The main window's commands
// hold one store for the history shown, for as long as it is shown: data a
// format keeps per entry (the browser's typed times, the Run box's "\1")
// lives in the store and follows the user's edits through the two hooks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stores/entry_sink.h"

namespace kestrove {

// When one key was last changed; nothing when it is missing.
using KeyStamp = std::optional<std::uint64_t>;
// The stamps of every key a history keeps, in an order fixed by its store:
// a change to any of them makes a different stamp.
using HistoryStamp = std::vector<KeyStamp>;

class HistoryStore {
 public:
  virtual ~HistoryStore() = default;

  // Sets `stamp` to the keys' stamp before the first value is read (so that
  // a change made while the values are read shows), clears the sink and
  // hands it the history in batches, most recent first, and returns true.
  // When the history's key is missing, the stamp is that of a missing key,
  // the sink is left alone and the result is false; a key that is there but
  // cannot be opened is the read error naming it (Registry::OpenKey), with
  // the same stamp and the sink left alone. A value of a type
  // the format does not allow (RegistryError), or an error of the sink, stops
  // the reading; the entries read before it have reached the sink.
  virtual bool Load(EntrySink& sink, HistoryStamp& stamp) = 0;

  // The keys' stamp now.
  virtual HistoryStamp Stamp() = 0;

  // Writes the entries, in list order, in place of the history, and returns
  // the keys' stamp after that. Nothing of the history is deleted before its
  // replacement is written: a write stopped part way (RegistryError) leaves
  // every entry of the history and every entry written so far readable, or
  // the history reads as the list. The one exception: a format with room for
  // a fixed number of entries that cannot hold the old entries and the new
  // ones together gives up one entry the list drops at a time. A key that
  // cannot be opened, and a value that cannot be written or deleted, are
  // RegistryError naming it. Called only with a list that fits MaxEntries().
  virtual HistoryStamp Save(const std::vector<std::wstring>& entries) = 0;

  // The most entries the format can hold; nothing when it sets no limit.
  virtual std::optional<std::size_t> MaxEntries() const { return std::nullopt; }

  // The user removed `entry`, and no copy of it is listed any more.
  virtual void Forget(const std::wstring& entry) { (void)entry; }
  // Every entry went (Clear all), or the list was replaced by a list file's
  // entries: none keeps what it was read with.
  virtual void ForgetAll() {}
};

}  // namespace kestrove
