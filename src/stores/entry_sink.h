// Where a store hands the entries it reads, a batch at a time, so that a long
// list is never held whole on its way to its reader.
#pragma once

#include <string>
#include <vector>

namespace kestrove {

class EntrySink {
 public:
  virtual ~EntrySink() = default;
  // The reading has begun: whatever the sink held before goes.
  virtual void Clear() = 0;
  // The next entries, in order. May throw; the store then stops reading.
  virtual void Append(const std::vector<std::wstring>& batch) = 0;
};

}  // namespace kestrove
