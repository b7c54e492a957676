// The line-number and source-file tables of the image, appended as code is
// generated: a statement with a line adds {code offset, line}, and one
// from another source file than the last also adds {code offset, offset of
// the file's name constant}. Entries are two little-endian 32-bit words.
#pragma once

#include <cstdint>
#include <vector>

#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

class LineRecorder {
 public:
  // Empty tables but for the entry {0, 0}: the code from offset 0 belongs to
  // the main text, whose name is the empty string.
  void Start();
  // Nothing for a node without a line.
  void RecordLine(const ParseNode& node, uint32_t codeOffset, SourceInput& input, ConstantStrings& constants);
  void RecordLine(int32_t line, int32_t fileIndex, uint32_t codeOffset, SourceInput& input, ConstantStrings& constants);

  const std::vector<uint8_t>& Lines() const { return lines_; }
  const std::vector<uint8_t>& Files() const { return files_; }

 private:
  std::vector<uint8_t> lines_;
  std::vector<uint8_t> files_;
  int32_t lastFileIndex_ = 0;
};

}  // namespace ql::script::compiler
