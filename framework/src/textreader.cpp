#include "framework/textreader.h"

#include "text/utf16.h"

namespace ql {

char16_t TextReader::Get() {
  const char16_t c = Peek();
  Skip();
  return c;
}

void TextReader::Skip() {
  if (!AtEnd()) ++position_;
}

void TextReader::SkipBlanks() {
  while (Peek() == u' ' || Peek() == u'\t') ++position_;
}

std::u16string TextReader::ReadUntil(char16_t stop) {
  std::u16string item(ReadWhileNot([stop](char16_t c) { return c == stop; }));
  Skip();
  return item;
}

std::optional<int32_t> TextReader::ReadInt32() {
  size_t consumed = 0;
  const int32_t value = ParseInt32(text_.substr(position_), &consumed);
  if (consumed == 0) return std::nullopt;
  position_ += consumed;
  return value;
}

std::optional<int64_t> TextReader::ReadInt64() {
  size_t consumed = 0;
  const int64_t value = ParseInt64(text_.substr(position_), &consumed);
  if (consumed == 0) return std::nullopt;
  position_ += consumed;
  return value;
}

std::optional<uint32_t> TextReader::ReadUInt32(int base) {
  size_t consumed = 0;
  const uint32_t value = ParseUInt32(text_.substr(position_), &consumed, base);
  if (consumed == 0) return std::nullopt;
  position_ += consumed;
  return value;
}

}  // namespace ql
