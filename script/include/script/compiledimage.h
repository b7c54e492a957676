// The compiled form of a script: one block of at most 65535 bytes, a header
// of fifteen little-endian 32-bit words (version 17, then the offset and
// size of each segment) and the segments: constant strings, variable table,
// library table, dialog table, line-number table, source-file table, code.
// The reader takes every position from the header and refuses a block
// whose segments do not lie inside it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ql::script {

struct ImageSegment {
  uint32_t offset = 0;
  uint32_t size = 0;
};

class CompiledScriptImage {
 public:
  static constexpr uint32_t kVersion = 17;
  static constexpr uint32_t kHeaderSize = 60;
  static constexpr size_t kMaxSize = 65535;
  // Entry sizes of the tables.
  static constexpr uint32_t kCellSize = 28;
  static constexpr uint32_t kLibraryEntrySize = 25;
  static constexpr uint32_t kDialogEntrySize = 80;
  static constexpr uint32_t kTableEntrySize = 8;
  // The kinds of the dialog table's entries: a dialog's start and end, and
  // its controls, whose kind is kFirstControl + the control type (the
  // platform's ScriptControlKind numbers them alike).
  enum DialogEntryKind : int32_t { kDialogStart = 1, kDialogEnd = 2, kFirstControl = 3, kLastControl = 13 };

  // The header's words of each segment's offset (its size follows).
  enum HeaderWord : uint32_t {
    kVersionWord = 0,
    kConstantsWord = 1,
    kVariablesWord = 3,
    kDialogsWord = 5,
    kLibrariesWord = 7,
    kCodeWord = 9,
    kLinesWord = 11,
    kFilesWord = 13,
  };

  // The image of the block, or nothing with the reason in why.
  static std::optional<CompiledScriptImage> Read(std::vector<uint8_t> block, std::string* why = nullptr);

  std::span<const uint8_t> Constants() const { return Segment(constants_); }
  std::span<const uint8_t> Variables() const { return Segment(variables_); }
  std::span<const uint8_t> Dialogs() const { return Segment(dialogs_); }
  std::span<const uint8_t> Libraries() const { return Segment(libraries_); }
  std::span<const uint8_t> Code() const { return Segment(code_); }
  std::span<const uint8_t> Lines() const { return Segment(lines_); }
  std::span<const uint8_t> Files() const { return Segment(files_); }
  uint32_t GlobalCount() const { return variables_.size / kCellSize; }

  // The constant string whose length word lies at offset within the
  // constant segment; nothing when the entry does not lie inside it. A
  // terminating zero that the length counts is not part of the text.
  std::optional<std::string_view> ConstantString(uint32_t offset) const;

 private:
  std::span<const uint8_t> Segment(ImageSegment segment) const {
    return std::span<const uint8_t>(block_).subspan(segment.offset, segment.size);
  }

  std::vector<uint8_t> block_;
  ImageSegment constants_;
  ImageSegment variables_;
  ImageSegment dialogs_;
  ImageSegment libraries_;
  ImageSegment code_;
  ImageSegment lines_;
  ImageSegment files_;
};

// A little-endian 32-bit word at offset of bytes, which must hold it.
inline uint32_t ReadWord(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

}  // namespace ql::script
