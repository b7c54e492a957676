// Assembles compiled script images for the tests: constant strings, global
// cells, code by opcode and operand, and the line and file tables, laid out
// behind the header in the order the compiler writes them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "script/compiledimage.h"
#include "script/opcodes.h"

namespace ql::script::test {

class ImageBuilder {
 public:
  ImageBuilder() { AddString(""); }

  // The offset of a new constant string; zero: counted terminating zero.
  uint32_t AddString(std::string_view text, bool zero = false) {
    const uint32_t offset = static_cast<uint32_t>(constants_.size());
    Word(constants_, static_cast<uint32_t>(text.size() + (zero ? 1 : 0)));
    constants_.insert(constants_.end(), text.begin(), text.end());
    if (zero) constants_.push_back(0);
    return offset;
  }
  // A global cell of a value type code (1 String ... 6 Variant); its number.
  uint32_t AddGlobal(uint32_t type, uint32_t dimensions = 0) {
    std::vector<uint8_t> cell(CompiledScriptImage::kCellSize, 0);
    cell[0] = static_cast<uint8_t>(type);
    cell[12] = static_cast<uint8_t>(dimensions);
    variables_.insert(variables_.end(), cell.begin(), cell.end());
    return static_cast<uint32_t>(variables_.size() / CompiledScriptImage::kCellSize - 1);
  }

  // Code: an opcode and its operands.
  ImageBuilder& Op(Opcode op) { return Byte(static_cast<uint8_t>(op)); }
  ImageBuilder& Byte(uint8_t value) {
    code_.push_back(value);
    return *this;
  }
  ImageBuilder& Int(int32_t value) {
    Word(code_, static_cast<uint32_t>(value));
    return *this;
  }
  ImageBuilder& Float(float value) { return Int(std::bit_cast<int32_t>(value)); }
  ImageBuilder& Real(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    Word(code_, static_cast<uint32_t>(bits));
    Word(code_, static_cast<uint32_t>(bits >> 32));
    return *this;
  }
  // Common forms: an opcode with a type code, then with a 32-bit operand.
  ImageBuilder& Op(Opcode op, OperandType type) { return Op(op).Byte(static_cast<uint8_t>(type)); }
  ImageBuilder& Op(Opcode op, OperandType type, int32_t operand) { return Op(op, type).Int(operand); }
  ImageBuilder& OpInt(Opcode op, int32_t operand) { return Op(op).Int(operand); }
  ImageBuilder& PushInteger(int32_t value) { return Op(Opcode::kPushImm, OperandType::kInteger, value); }

  uint32_t Here() const { return static_cast<uint32_t>(code_.size()); }
  // Overwrites the 32-bit operand at a code address (a forward jump).
  void Patch(uint32_t at, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) code_[at + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  // A new statement line beginning at the current code address.
  ImageBuilder& Line(uint32_t line) { return Entry(lines_, Here(), line); }
  // Code from here on comes from the file of that name constant.
  ImageBuilder& File(uint32_t nameOffset) { return Entry(files_, Here(), nameOffset); }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> block(CompiledScriptImage::kHeaderSize, 0);
    PutWord(block, 0, CompiledScriptImage::kVersion);
    Place(block, CompiledScriptImage::kConstantsWord, constants_);
    Place(block, CompiledScriptImage::kVariablesWord, variables_);
    Place(block, CompiledScriptImage::kLibrariesWord, {});
    Place(block, CompiledScriptImage::kDialogsWord, {});
    Place(block, CompiledScriptImage::kLinesWord, lines_);
    Place(block, CompiledScriptImage::kFilesWord, files_);
    Place(block, CompiledScriptImage::kCodeWord, code_);
    return block;
  }

  static void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }

 private:
  static void Word(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  ImageBuilder& Entry(std::vector<uint8_t>& table, uint32_t address, uint32_t value) {
    Word(table, address);
    Word(table, value);
    return *this;
  }
  static void Place(std::vector<uint8_t>& block, uint32_t word, const std::vector<uint8_t>& segment) {
    PutWord(block, word * 4, static_cast<uint32_t>(block.size()));
    PutWord(block, word * 4 + 4, static_cast<uint32_t>(segment.size()));
    block.insert(block.end(), segment.begin(), segment.end());
  }

  std::vector<uint8_t> constants_;
  std::vector<uint8_t> variables_;
  std::vector<uint8_t> code_;
  std::vector<uint8_t> lines_;
  std::vector<uint8_t> files_;
};

}  // namespace ql::script::test
