// From a code address to its source line and file, by the image's line
// table {code address, line} and file table {code address, name constant},
// both in increasing address order. Empty tables answer line 0, address 0
// and the main script's empty name (constant 0).
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ql::script {

class LineTable {
 public:
  LineTable(std::span<const uint8_t> lines, std::span<const uint8_t> files);

  uint32_t LineNumber(uint32_t address) const;
  // Where the statement line of the address begins (where Resume retries).
  uint32_t LineStart(uint32_t address) const;
  // Where the next statement line begins, the last line's own start when
  // none follows (where Resume Next continues).
  uint32_t NextLineStart(uint32_t address) const;
  // The name constant of the file whose code holds the address.
  uint32_t SourceFileName(uint32_t address) const;

 private:
  using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
  static Pairs Read(std::span<const uint8_t> table);
  // The last pair whose address is not above the given one, 0 when the
  // first is already above it.
  size_t LineIndex(uint32_t address) const;

  Pairs lines_;
  Pairs files_;
};

}  // namespace ql::script
