/*
 * Builds two tables of paired 32-bit words as code is generated: code offset with line, and code
 * offset with file name offset. Start must run first, since it seeds the file table with file 0.
 */
#include "scriptcompiler/tclines.h"

namespace ql::script::compiler {
namespace {

void AppendEntry(std::vector<uint8_t>& table, uint32_t first, uint32_t second) {
  for (const uint32_t word : {first, second}) {
    for (int shift = 0; shift < 32; shift += 8) table.push_back(static_cast<uint8_t>(word >> shift));
  }
}

}  // namespace

void LineRecorder::Start() {
  lines_.clear();
  files_.clear();
  AppendEntry(files_, 0, 0);
  lastFileIndex_ = 0;
}

void LineRecorder::RecordLine(const ParseNode& node, uint32_t codeOffset, SourceInput& input,
                              ConstantStrings& constants) {
  RecordLine(node.Line(), node.FileIndex(), codeOffset, input, constants);
}

void LineRecorder::RecordLine(int32_t line, int32_t fileIndex, uint32_t codeOffset, SourceInput& input,
                              ConstantStrings& constants) {
  if (line == 0) return;
  AppendEntry(lines_, codeOffset, static_cast<uint32_t>(line));
  if (fileIndex == lastFileIndex_) return;
  AppendEntry(files_, codeOffset, static_cast<uint32_t>(input.FileNameOffset(fileIndex, constants)));
  lastFileIndex_ = fileIndex;
}

}  // namespace ql::script::compiler
