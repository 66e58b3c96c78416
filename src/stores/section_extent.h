// How many bytes one section of a profile file takes, found by reading the
// stored bytes piece by piece: the size a whole-section read needs, without a
// buffer sized from the whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrove {

// Reads a file stored in an encoding where "[", "]", blanks and line feeds are
// single bytes that no other character contains: an ANSI code page (the
// trailing bytes of a double-byte character may be "[" or "]", but never
// begin a line) or UTF-8. Not for UTF-16.
//
// A head is a line whose first non-blank byte is "["; it names the section
// between that "[" and the next "]", blanks around the name dropped, ASCII
// letters in any case. The first head that names `section` starts the
// section's lines; the next line that begins like a head ends them. A
// head-like line too long to be kept whole never names the section.
class SectionExtent {
 public:
  explicit SectionExtent(std::string_view section);

  // The next bytes of the file, in order.
  void Feed(std::string_view bytes);
  // True once the section's lines have ended: nothing further counts.
  bool Done() const { return state_ == State::kAfter; }
  // The bytes of the section's lines, line breaks included; nothing when no
  // head named the section.
  std::optional<std::uint64_t> Bytes() const;

 private:
  enum class State { kBefore, kInside, kAfter };
  enum class Line { kStart, kHead, kOther };

  // True when the head-like line kept so far names the section.
  bool NamesSection() const;

  std::string section_;  // ASCII letters folded
  State state_ = State::kBefore;
  Line line_ = Line::kStart;
  std::string head_;  // the head-like line so far, after its "["
  bool head_too_long_ = false;
  std::uint64_t bytes_ = 0;  // inside: the section's bytes so far
};

}  // namespace kestrove
