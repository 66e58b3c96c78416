#include "stores/section_extent.h"

#include "core/ascii.h"

namespace kestrove {
namespace {

// A head-like line longer than this is let go.
constexpr std::size_t kMaxHead = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Folded(std::string_view text) {
  std::string folded;
  for (const char c : text) folded.push_back(static_cast<char>(FoldAscii(static_cast<unsigned char>(c))));
  return folded;
}

// The name a head gives, from the text after its "[": up to the first "]",
// blanks around it dropped. Nothing without a "]".
std::optional<std::string_view> HeadName(std::string_view head) {
  const auto close = head.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view name = head.substr(0, close);
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  return name;
}

}  // namespace

SectionExtent::SectionExtent(std::string_view section) : section_(Folded(section)) {}

bool SectionExtent::NamesSection() const {
  if (head_too_long_) return false;
  const std::optional<std::string_view> name = HeadName(head_);
  return name && Folded(*name) == section_;
}

void SectionExtent::Feed(std::string_view bytes) {
  while (!bytes.empty() && state_ != State::kAfter) {
    if (line_ == Line::kOther) {
      // The rest of an ordinary line, up to and with its line feed.
      const auto end = bytes.find('\n');
      const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
      if (state_ == State::kInside) bytes_ += taken;
      if (end != std::string_view::npos) line_ = Line::kStart;
      bytes.remove_prefix(taken);
      continue;
    }
    const char c = bytes.front();
    bytes.remove_prefix(1);
    if (line_ == Line::kHead) {
      if (c == '\n') {
        // The head's own line break is not the section's.
        if (NamesSection()) state_ = State::kInside;
        line_ = Line::kStart;
      } else if (head_.size() < kMaxHead) {
        head_.push_back(c);
      } else {
        head_too_long_ = true;
      }
      continue;
    }
    // At the start of a line.
    if (c == '[') {
      if (state_ == State::kInside) {
        state_ = State::kAfter;
        return;
      }
      line_ = Line::kHead;
      head_.clear();
      head_too_long_ = false;
      continue;
    }
    if (c != '\n' && !IsBlank(c)) line_ = Line::kOther;
    if (state_ == State::kInside) ++bytes_;
  }
}

std::optional<std::uint64_t> SectionExtent::Bytes() const {
  if (state_ != State::kBefore) return bytes_;
  // The file may end on the section's head, without a line break.
  if (line_ == Line::kHead && NamesSection()) return 0;
  return std::nullopt;
}

}  // namespace kestrove
