#include "scriptcompiler/tcdata.h"

#include <bit>
#include <cstring>

#include "text/format.h"

namespace ql::script::compiler {

void AppendWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
}

int32_t Segment::Append(std::span<const uint8_t> bytes) {
  if (!usable_) return 0;
  if (bytes_.size() + bytes.size() > kSegmentLimit) {
    errors_.ReportFatal(FormatA(CompilerText("tcdata_cpp_78", "%s exceeds 64K"), name_));
    usable_ = false;
    return -1;
  }
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return 0;
}

int32_t Segment::Reserve(size_t n) {
  if (!usable_) return 0;
  if (n > kSegmentLimit) {
    errors_.ReportFatal(FormatA(CompilerText("tcdata_cpp_78", "%s exceeds 64K"), name_));
    usable_ = false;
    return -1;
  }
  if (bytes_.size() < n) bytes_.resize(n, 0);
  return 0;
}

void Segment::Patch(size_t offset, uint32_t word) {
  if (offset + 4 > bytes_.size()) return;
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(word >> (8 * i));
}

int32_t ConstantSegment::AddString(std::string_view text) { return Add(text, true); }

int32_t ConstantSegment::AddStringNoNul(std::string_view text) { return Add(text, false); }

int32_t ConstantSegment::Add(std::string_view text, bool zero) {
  const auto offset = static_cast<int32_t>(segment_.Size());
  std::vector<uint8_t> entry;
  AppendWord(entry, static_cast<uint32_t>(text.size() + (zero ? 1 : 0)));
  entry.insert(entry.end(), text.begin(), text.end());
  if (zero) entry.push_back(0);
  segment_.Append(entry);
  return offset;
}

uint32_t Emitter::Byte(uint8_t value) {
  code_.Append(std::span<const uint8_t>(&value, 1));
  return 1;
}

uint32_t Emitter::Bytes(uint8_t first, uint8_t second) {
  const uint8_t bytes[] = {first, second};
  code_.Append(bytes);
  return 2;
}

uint32_t Emitter::Bytes(uint8_t first, uint8_t second, uint8_t third) {
  const uint8_t bytes[] = {first, second, third};
  code_.Append(bytes);
  return 3;
}

uint32_t Emitter::Int(int32_t value) { return Unsigned(static_cast<uint32_t>(value)); }

uint32_t Emitter::Unsigned(uint32_t value) {
  std::vector<uint8_t> bytes;
  AppendWord(bytes, value);
  code_.Append(bytes);
  return 4;
}

uint32_t Emitter::Float(float value) { return Unsigned(std::bit_cast<uint32_t>(value)); }

uint32_t Emitter::Double(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  Unsigned(static_cast<uint32_t>(bits));
  Unsigned(static_cast<uint32_t>(bits >> 32));
  return 8;
}

}  // namespace ql::script::compiler
