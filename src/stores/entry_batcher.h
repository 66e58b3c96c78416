// Hands entries to a sink in batches as a store reads them, so that a long
// history is never held whole on its way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stores/entry_sink.h"

namespace kestrove {

class EntryBatcher {
 public:
  explicit EntryBatcher(EntrySink& sink) : sink_(sink) {}

  void Take(std::wstring entry) {
    batch_.push_back(std::move(entry));
    if (batch_.size() == kBatch) Flush();
  }
  // Hands over what is held; a store calls it at the end of the reading and
  // when the reading stops on an error, so that the entries before it arrive.
  // A batch is handed over once, also when the sink throws on it.
  void Flush() {
    std::vector<std::wstring> batch;
    batch.swap(batch_);
    sink_.Append(batch);
  }

 private:
  static constexpr std::size_t kBatch = 1024;
  EntrySink& sink_;
  std::vector<std::wstring> batch_;
};

}  // namespace kestrove
