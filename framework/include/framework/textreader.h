// A read position in a wide text: what the parsers of value text forms need
// of a text input stream. It has no error state: a read that finds nothing
// consumes nothing and says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ql {

class TextReader {
 public:
  // The reader keeps a view of the text, which must outlive it.
  explicit TextReader(std::u16string_view text) : text_(text) {}
  explicit TextReader(const char16_t* text) : text_(text) {}
  explicit TextReader(std::u16string&& text) = delete;

  bool AtEnd() const { return position_ >= text_.size(); }
  // The next unit, or 0 at the end.
  char16_t Peek() const { return AtEnd() ? u'\0' : text_[position_]; }
  // The next unit, consumed; 0 at the end.
  char16_t Get();
  // Skips one unit (nothing at the end).
  void Skip();
  // Skips blanks and tabs.
  void SkipBlanks();
  // Back to the start of the text.
  void Rewind() { position_ = 0; }

  // The units up to the next `stop`, which is consumed and not returned, or
  // up to the end.
  std::u16string ReadUntil(char16_t stop);
  // The units up to the next unit for which `isStop` is true (not consumed)
  // or up to the end.
  template <typename Predicate>
  std::u16string_view ReadWhileNot(Predicate isStop) {
    const size_t start = position_;
    while (!AtEnd() && !isStop(text_[position_])) ++position_;
    return text_.substr(start, position_ - start);
  }

  // A number as a text stream extracts it: white space, an optional sign,
  // then digits of the base (16 also takes a "0x" prefix). Values saturate
  // at the type's limits; an unsigned read of a negative number wraps
  // modulo 2^32. Without digits nothing is consumed and the result is empty.
  std::optional<int32_t> ReadInt32();
  std::optional<int64_t> ReadInt64();
  std::optional<uint32_t> ReadUInt32(int base = 10);

 private:
  std::u16string_view text_;
  size_t position_ = 0;
};

}  // namespace ql
