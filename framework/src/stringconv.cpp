#include "framework/stringconv.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql {

TStringConv::TStringConv(const char* text) : narrow_(text ? text : "") {}

TStringConv::TStringConv(const char16_t* text) : wide_(ql::View(text)) {}

TStringConv::TStringConv(const char* text, size_t length) {
  if (text) narrow_.assign(text, length);
}

TStringConv::TStringConv(const char16_t* text, size_t length) {
  if (text) wide_.assign(text, length);
}

// Each side is converted at most once; a wide text that has no narrow form
// leaves the narrow side empty.
const char* TStringConv::Narrow() {
  if (narrow_.empty() && !wide_.empty() && !narrowTried_) {
    narrowTried_ = true;
    ql::Utf16ToLatin1(wide_, narrow_);
  }
  return narrow_.c_str();
}

const char16_t* TStringConv::Wide() {
  if (wide_.empty() && !narrow_.empty() && !wideTried_) {
    wideTried_ = true;
    wide_ = ql::Latin1ToUtf16(narrow_);
  }
  return wide_.c_str();
}

size_t TStringConv::NarrowLength() {
  Narrow();
  return narrow_.size();
}

size_t TStringConv::WideLength() {
  Wide();
  return wide_.size();
}

size_t WideToBytes(char* destination, size_t destinationSize, const char16_t* units, size_t count) {
  if (destination && units) {
    const size_t written = std::min(count, destinationSize);
    for (size_t i = 0; i < written; ++i) destination[i] = static_cast<char>(units[i] & 0xFF);
  }
  return units ? count : 0;
}

size_t NarrowBufferWideLength(const char* bytes) {
  if (!bytes) return 0;
  size_t length = 0;
  while (bytes[length]) ++length;
  return length + 1;
}

}  // namespace ql
