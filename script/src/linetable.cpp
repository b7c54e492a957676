#include "script/linetable.h"

#include "script/compiledimage.h"

namespace ql::script {

LineTable::LineTable(std::span<const uint8_t> lines, std::span<const uint8_t> files)
    : lines_(Read(lines)), files_(Read(files)) {}

LineTable::Pairs LineTable::Read(std::span<const uint8_t> table) {
  Pairs pairs;
  for (size_t at = 0; at + 8 <= table.size(); at += 8) pairs.emplace_back(ReadWord(table, at), ReadWord(table, at + 4));
  return pairs;
}

size_t LineTable::LineIndex(uint32_t address) const {
  size_t index = 0;
  for (size_t i = 0; i < lines_.size() && lines_[i].first <= address; ++i) index = i;
  return index;
}

uint32_t LineTable::LineNumber(uint32_t address) const {
  return lines_.empty() ? 0 : lines_[LineIndex(address)].second;
}

uint32_t LineTable::LineStart(uint32_t address) const {
  return lines_.empty() ? 0 : lines_[LineIndex(address)].first;
}

uint32_t LineTable::NextLineStart(uint32_t address) const {
  if (lines_.empty()) return 0;
  const size_t index = LineIndex(address);
  return lines_[index + 1 < lines_.size() ? index + 1 : index].first;
}

uint32_t LineTable::SourceFileName(uint32_t address) const {
  uint32_t name = 0;
  for (size_t i = 0; i < files_.size() && files_[i].first <= address; ++i) name = files_[i].second;
  return name;
}

}  // namespace ql::script
