// The growable byte segments an image is assembled in, the constant-string
// segment with its two kinds of entry, and the emitter that appends
// instructions to the code segment and patches their operands.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcinput.h"

namespace ql::script::compiler {

// The most bytes a segment can hold.
inline constexpr size_t kSegmentLimit = 65536;

class Segment {
 public:
  Segment(std::string name, CompileErrors& errors) : name_(std::move(name)), errors_(errors) {}

  // 0, or -1 when the bytes would pass the limit: then the fatal
  // "<name> exceeds 64K" and the segment takes no more bytes. An unusable
  // segment ignores the bytes and answers 0.
  int32_t Append(std::span<const uint8_t> bytes);
  // Zero bytes up to n in all (-1 and the fatal error past the limit).
  int32_t Reserve(size_t n);
  // The little-endian word at offset, when the segment holds it there.
  void Patch(size_t offset, uint32_t word);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
  bool Usable() const { return usable_; }

 private:
  std::string name_;
  CompileErrors& errors_;
  std::vector<uint8_t> bytes_;
  bool usable_ = true;
};

// Constant strings: entries {32-bit length, bytes}, found by the offset
// of their length word. Equal texts added twice make two entries.
class ConstantSegment final : public ConstantStrings {
 public:
  explicit ConstantSegment(CompileErrors& errors) : segment_("Constant segment", errors) {}

  // {length + 1, text, 0}.
  int32_t AddString(std::string_view text) override;
  // {length, text}.
  int32_t AddStringNoNul(std::string_view text);
  const Segment& Data() const { return segment_; }

 private:
  int32_t Add(std::string_view text, bool zero);
  Segment segment_;
};

// Appends to the code segment; every operation answers the bytes it added.
class Emitter {
 public:
  explicit Emitter(CompileErrors& errors) : code_("Code segment", errors) {}

  uint32_t Byte(uint8_t value);
  uint32_t Bytes(uint8_t first, uint8_t second);
  uint32_t Bytes(uint8_t first, uint8_t second, uint8_t third);
  uint32_t Int(int32_t value);
  uint32_t Unsigned(uint32_t value);
  uint32_t Float(float value);
  uint32_t Double(double value);

  // The offset the next byte lands at.
  uint32_t Offset() const { return code_.Size(); }
  // Writes a code address into an operand left as 0.
  void Patch(uint32_t operandOffset, uint32_t address) { code_.Patch(operandOffset, address); }
  const Segment& Code() const { return code_; }

 private:
  Segment code_;
};

// Appends a little-endian 32-bit word.
void AppendWord(std::vector<uint8_t>& bytes, uint32_t word);

}  // namespace ql::script::compiler
