/*
 * Records each text as an offset and length, not a pointer, so the records stay valid when Append
 * reallocates the buffer; pointers from CStrings may not.
 */
#include "core/text_block.h"

namespace kestrove {

void TextBlock::Mark(std::size_t begin, std::size_t length) {
  // at() throws before anything is recorded if the terminator's place lies outside the buffer.
  buffer_.at(begin + length) = L'\0';
  texts_.emplace_back(begin, length);
}

void TextBlock::Append(std::wstring_view text) {
  const std::size_t begin = buffer_.size();
  buffer_.insert(buffer_.end(), text.begin(), text.end());
  buffer_.push_back(L'\0');
  texts_.emplace_back(begin, text.size());
}

std::vector<const wchar_t*> TextBlock::CStrings() const {
  std::vector<const wchar_t*> texts;
  texts.reserve(texts_.size());
  for (const auto& [begin, length] : texts_) texts.push_back(buffer_.data() + begin);
  return texts;
}

std::vector<std::wstring> TextBlock::Strings() const {
  std::vector<std::wstring> texts;
  texts.reserve(texts_.size());
  // Copies by recorded length, so a NUL inside a text survives here.
  for (std::size_t i = 0; i < size(); ++i) texts.emplace_back((*this)[i]);
  return texts;
}

}  // namespace kestrove
