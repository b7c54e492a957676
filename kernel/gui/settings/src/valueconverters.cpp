/*
 * Converts single bytes and integer lists to and from decimal text; each list value is one higher
 * in text than in memory.
 */
#include "guisession/valueconverters.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "text/format.h"

namespace ql {

void ByteToText(uint8_t value, std::u16string& out) { out += ql::Format(u"%u", static_cast<unsigned>(value)); }

bool TextToByte(ql::TextReader& in, uint8_t& value) {
  const std::optional<int32_t> number = in.ReadInt32();
  if (!number) return false;
  // Only the low eight bits are kept, so 300 reads as 44 and -1 as 255.
  value = static_cast<uint8_t>(static_cast<uint32_t>(*number) & 0xFF);
  return true;
}

void IntListToText(std::span<const int32_t> list, std::u16string& out) {
  for (const int32_t value : list) out += ql::Format(u"%lld ", static_cast<long long>(value) + 1);
}

void TextToIntList(ql::TextReader& in, std::vector<int32_t>& list) {
  std::vector<int32_t> values;
  while (values.size() < kMaxIntListValues && !in.AtEnd()) {
    const std::optional<int32_t> number = in.ReadInt32();
    if (!number) break;
    // INT32_MIN stays as it is, since taking one away would overflow.
    values.push_back(*number == INT32_MIN ? INT32_MIN : *number - 1);
  }
  list = std::move(values);
}

}  // namespace ql
