// One text held as narrow and as wide text, each side derived from the other
// on first demand. Narrow text is Latin-1: each byte is the unit of the same
// value, and a wide text with any unit above 255 has no narrow form (its
// narrow side is empty).
#pragma once

#include <cstddef>
#include <string>

namespace ql {

class TStringConv {
 public:
  // A null text gives an empty text.
  explicit TStringConv(const char* text);
  explicit TStringConv(const char16_t* text);
  TStringConv(const char* text, size_t length);
  TStringConv(const char16_t* text, size_t length);

  // NUL-terminated narrow text; converted from the wide side when the narrow
  // side is empty.
  const char* Narrow();
  // NUL-terminated wide text; converted from the narrow side when the wide
  // side is empty.
  const char16_t* Wide();
  size_t NarrowLength();
  size_t WideLength();

 private:
  std::string narrow_;
  std::u16string wide_;
  bool narrowTried_ = false;
  bool wideTried_ = false;
};

// Each unit as one byte: units up to 255 are their Latin-1 byte and any
// other unit gives its low byte. Writes bytes only while they fit in
// `destinationSize` (none for a null destination, no terminator added) and
// returns the number of bytes the whole text needs (0 for null units).
size_t WideToBytes(char* destination, size_t destinationSize, const char16_t* units, size_t count);

// Wide units, the terminating NUL included, that the NUL-terminated narrow
// buffer converts to; 0 for a null buffer.
size_t NarrowBufferWideLength(const char* bytes);

}  // namespace ql
