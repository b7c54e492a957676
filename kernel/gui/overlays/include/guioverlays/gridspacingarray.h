// The cell indices (0-based columns or rows) after which lines of the
// display grid lie, and their text form in a configuration file: each
// index plus one (the 1-based number of the cell), each followed by one
// blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/textreader.h"

namespace ql {

class TGridSpacingArray {
 public:
  // The most indices a text gives.
  static constexpr size_t kMaxRead = 300;

  std::vector<int32_t>& Indices() { return indices_; }
  const std::vector<int32_t>& Indices() const { return indices_; }
  bool Empty() const { return indices_.empty(); }
  void Clear() { indices_.clear(); }
  void Add(int32_t index) { indices_.push_back(index); }

  // "5 10 " for the indices 4 and 9.
  void WriteText(std::u16string& out) const;
  // Integers until the text ends or something other than an integer
  // comes, at most kMaxRead, each less one; the indices read so far are
  // kept when the text stops early.
  void ReadText(ql::TextReader& in);

  bool operator==(const TGridSpacingArray&) const = default;

 private:
  std::vector<int32_t> indices_;
};

}  // namespace ql
