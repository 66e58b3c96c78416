// Many texts in one buffer, each followed by a NUL: read in one piece from the
// platform and handed on to it (a box takes C strings) without a string of
// its own for each. A long list costs one allocation, not one per entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrove {

class TextBlock {
 public:
  TextBlock() = default;
  // Takes over a buffer in which texts are then marked.
  explicit TextBlock(std::vector<wchar_t> buffer) : buffer_(std::move(buffer)) {}

  // The buffer's characters [begin, begin + length) become the next text; the
  // character after them is set to NUL, so it must be in the buffer.
  void Mark(std::size_t begin, std::size_t length);
  // A text of its own, copied to the end of the buffer.
  void Append(std::wstring_view text);

  std::size_t size() const { return texts_.size(); }
  std::wstring_view operator[](std::size_t i) const { return {buffer_.data() + texts_[i].first, texts_[i].second}; }
  // The texts as C strings, in order; valid while the block is unchanged.
  std::vector<const wchar_t*> CStrings() const;
  std::vector<std::wstring> Strings() const;

 private:
  std::vector<wchar_t> buffer_;
  std::vector<std::pair<std::size_t, std::size_t>> texts_;  // begin, length
};

}  // namespace kestrove
