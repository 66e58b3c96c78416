// A sink that keeps what a store hands it, for the store tests.
#pragma once

#include <string>
#include <vector>

#include "stores/entry_sink.h"

namespace kestrove {

struct VectorSink : EntrySink {
  std::vector<std::wstring> entries;
  int clears = 0;
  void Clear() override {
    ++clears;
    entries.clear();
  }
  void Append(const std::vector<std::wstring>& batch) override { entries.insert(entries.end(), batch.begin(), batch.end()); }
};

}  // namespace kestrove
