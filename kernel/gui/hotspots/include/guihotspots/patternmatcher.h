// The pattern-matching state of a hotspot definition: its match text, with
// the pre and post character sets around it, compiled into a short list of
// elements and matched cell by cell against the characters and attributes
// of one screen row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/cellattr.h"

namespace ql {

struct HotSpot;

// Element kinds.
// A match-text character compared case-insensitively.
inline constexpr int32_t kPatternCharacterNoCase = 0;
// A match-text character compared as it is.
inline constexpr int32_t kPatternCharacter = 1;
// "." with wildcards: any one cell, hidden cells included.
inline constexpr int32_t kPatternAnyCell = 2;
// "*" with wildcards: the shortest run of cells up to the first cell the
// next element accepts; as the last element, every remaining cell.
inline constexpr int32_t kPatternRun = 3;
// Pre or post characters: one cell holding any character of the set.
inline constexpr int32_t kPatternCharacterSet = 4;

struct PatternElement {
  int32_t kind = kPatternCharacter;
  char16_t character = 0;
  std::u16string characterSet;
};

// Match states.
inline constexpr int32_t kPatternFailed = 0;
inline constexpr int32_t kPatternMatching = 1;
inline constexpr int32_t kPatternMatched = 2;

class PatternMatcher {
 public:
  // What MatchElement gives when the cell does not satisfy the element.
  static constexpr size_t kNoElementMatch = 999999;

  // Builds the element list from the definition's match text, wildcards,
  // case sensitivity, pre and post characters, and takes its delimiter
  // mode.
  void Compile(const HotSpot& definition);
  bool IsCompiled() const { return !pattern_.empty(); }
  void Reset() { *this = PatternMatcher(); }

  // Matches the pattern from the first of n cells. On success the matched
  // count, the offsets of the hotspot area within the match, the matched
  // and the display text describe it.
  bool MatchAt(const char16_t* chars, const CellAttr* attrs, size_t n);
  // The first of the cells from i to n whose cell satisfies the first
  // element, n when none does: MatchAt cannot succeed before it, so a scan
  // tries it only there.
  size_t NextStart(const char16_t* chars, const CellAttr* attrs, size_t i, size_t n) const;
  // Feeds one cell to the match in progress; gives the match state.
  int32_t Step(char16_t c, const CellAttr& attr);
  // How many elements the cell advances the match from element i, or
  // kNoElementMatch.
  size_t MatchElement(char16_t c, const CellAttr& attr, size_t i) const;

  const std::vector<PatternElement>& Pattern() const { return pattern_; }
  bool HasPreChars() const { return hasPre_; }
  bool HasPostChars() const { return hasPost_; }
  int32_t MatchState() const { return matchState_; }
  int32_t MatchedCount() const { return matchedCount_; }
  int32_t StartOffset() const { return startOffset_; }
  int32_t EndOffset() const { return endOffset_; }
  const std::u16string& MatchedText() const { return matchedText_; }
  const std::u16string& DisplayText() const { return displayText_; }

 private:
  static constexpr size_t kLatin1Characters = 256;

  std::vector<PatternElement> pattern_;
  // Which characters below 256 satisfy the first element in a cell that
  // is not hidden, a bit each; a first "." or "*" takes every cell.
  std::array<uint64_t, kLatin1Characters / 64> startsLatin1_{};
  bool startsAnywhere_ = false;
  bool hasPre_ = false;
  bool hasPost_ = false;
  int32_t modeInForce_ = 0;
  size_t elementIndex_ = 0;
  int32_t matchState_ = kPatternFailed;
  int32_t matchedCount_ = 0;
  int32_t startOffset_ = 0;
  int32_t endOffset_ = 0;
  std::u16string matchedText_;
  std::u16string displayText_;
};

}  // namespace ql
