/*
 * Takes a compiled script block apart: Read checks the header and the place and entry size of
 * seven segments, then returns an image that owns the bytes, and ConstantString looks up texts in
 * the constants segment. Segments are kept as offsets and sizes, not pointers, so they stay valid
 * when the block is moved.
 */
#include "script/compiledimage.h"

namespace ql::script {
namespace {

struct SegmentRule {
  CompiledScriptImage::HeaderWord word;
  const char* name;
  uint32_t entrySize;
};

constexpr SegmentRule kSegments[] = {
    {CompiledScriptImage::kConstantsWord, "constant strings", 1},
    {CompiledScriptImage::kVariablesWord, "variable table", CompiledScriptImage::kCellSize},
    {CompiledScriptImage::kDialogsWord, "dialog table", CompiledScriptImage::kDialogEntrySize},
    {CompiledScriptImage::kLibrariesWord, "library table", CompiledScriptImage::kLibraryEntrySize},
    {CompiledScriptImage::kCodeWord, "code", 1},
    {CompiledScriptImage::kLinesWord, "line-number table", CompiledScriptImage::kTableEntrySize},
    {CompiledScriptImage::kFilesWord, "source-file table", CompiledScriptImage::kTableEntrySize},
};

// why may be null when the caller wants no reason.
std::nullopt_t Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<CompiledScriptImage> CompiledScriptImage::Read(std::vector<uint8_t> block, std::string* why) {
  if (block.size() < kHeaderSize) return Refuse(why, "the block is shorter than its header");
  if (block.size() > kMaxSize) return Refuse(why, "the block is larger than 65535 bytes");
  if (ReadWord(block, kVersionWord * 4) != kVersion) return Refuse(why, "the version is not 17");
  CompiledScriptImage image;
  // In the order of kSegments, for the loop pairs the two by index.
  ImageSegment* const targets[] = {&image.constants_, &image.variables_, &image.dialogs_, &image.libraries_,
                                   &image.code_,      &image.lines_,     &image.files_};
  for (size_t i = 0; i < std::size(kSegments); ++i) {
    const SegmentRule& rule = kSegments[i];
    // Two header words describe a segment, offset then size. They are widened to 64 bits so that
    // their sum cannot wrap round and pass the test.
    const uint64_t offset = ReadWord(block, rule.word * 4);
    const uint64_t size = ReadWord(block, rule.word * 4 + 4);
    if (offset < kHeaderSize || offset + size > block.size())
      return Refuse(why, std::string("the ") + rule.name + " lie outside the block");
    if (size % rule.entrySize != 0)
      return Refuse(why, std::string("the ") + rule.name + " hold a partial entry");
    *targets[i] = {static_cast<uint32_t>(offset), static_cast<uint32_t>(size)};
  }
  image.block_ = std::move(block);
  return image;
}

std::optional<std::string_view> CompiledScriptImage::ConstantString(uint32_t offset) const {
  const std::span<const uint8_t> constants = Constants();
  // A string is a 4-byte length and then its bytes: at offset 10 with length 5 the segment must
  // hold at least 19 bytes.
  if (static_cast<uint64_t>(offset) + 4 > constants.size()) return std::nullopt;
  const uint32_t length = ReadWord(constants, offset);
  if (static_cast<uint64_t>(offset) + 4 + length > constants.size()) return std::nullopt;
  // The view points into the image's own block and must not outlive it.
  std::string_view text(reinterpret_cast<const char*>(constants.data()) + offset + 4, length);
  // Source-file and library names carry a terminating zero in their length.
  if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text;
}

}  // namespace ql::script
