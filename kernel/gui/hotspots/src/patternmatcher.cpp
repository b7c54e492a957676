#include "guihotspots/patternmatcher.h"

#include <algorithm>

#include "guihotspots/hotspot.h"
#include "text/utf16.h"

namespace ql {
namespace {

bool IsHidden(const CellAttr& attr) { return (attr.flags & kCellHidden) != 0; }

}  // namespace

void PatternMatcher::Compile(const HotSpot& definition) {
  pattern_.clear();
  hasPre_ = false;
  hasPost_ = false;
  modeInForce_ = definition.delimiterMode;
  const std::u16string pre = UnescapeDelimiters(definition.preChars);
  const std::u16string post = UnescapeDelimiters(definition.postChars);
  if (!pre.empty()) {
    pattern_.push_back({kPatternCharacterSet, 0, pre});
    hasPre_ = true;
  }
  for (const char16_t c : definition.matchText) {
    if (definition.wildcards && c == u'*') {
      pattern_.push_back({kPatternRun, c, {}});
    } else if (definition.wildcards && c == u'.') {
      pattern_.push_back({kPatternAnyCell, c, {}});
    } else {
      pattern_.push_back(
          {definition.caseSensitive != 0 ? kPatternCharacter : kPatternCharacterNoCase, c, {}});
    }
  }
  if (!post.empty()) {
    pattern_.push_back({kPatternCharacterSet, 0, post});
    hasPost_ = true;
  }
  startsAnywhere_ =
      !pattern_.empty() && (pattern_.front().kind == kPatternAnyCell || pattern_.front().kind == kPatternRun);
  startsLatin1_.fill(0);
  for (size_t c = 0; c < kLatin1Characters; ++c) {
    if (MatchElement(static_cast<char16_t>(c), CellAttr{}, 0) != kNoElementMatch)
      startsLatin1_[c / 64] |= uint64_t{1} << (c % 64);
  }
}

size_t PatternMatcher::NextStart(const char16_t* chars, const CellAttr* attrs, size_t i, size_t n) const {
  if (startsAnywhere_) return i;
  // A copy the loop keeps in registers.
  const std::array<uint64_t, kLatin1Characters / 64> starts = startsLatin1_;
  for (; i < n; ++i) {
    const char16_t c = chars[i];
    const bool startsHere = c < kLatin1Characters ? ((starts[c / 64] >> (c % 64)) & 1) != 0
                                                   : MatchElement(c, attrs[i], 0) != kNoElementMatch;
    if (startsHere && (attrs[i].flags & kCellHidden) == 0) return i;
  }
  return n;
}

size_t PatternMatcher::MatchElement(char16_t c, const CellAttr& attr, size_t i) const {
  if (i >= pattern_.size()) {
    return kNoElementMatch;
  }
  const PatternElement& element = pattern_[i];
  bool matches = false;
  switch (element.kind) {
    case kPatternCharacterNoCase:
      matches = !IsHidden(attr) && ToUpper(c) == ToUpper(element.character);
      break;
    case kPatternCharacter:
      matches = !IsHidden(attr) && c == element.character;
      break;
    case kPatternAnyCell:
      matches = true;
      break;
    case kPatternRun: {
      // The run ends at the first cell the next element accepts; until then
      // the cell belongs to the run and the match stays on the "*".
      const size_t next = MatchElement(c, attr, i + 1);
      return next != kNoElementMatch ? next + 1 : 0;
    }
    case kPatternCharacterSet:
      matches = !IsHidden(attr) && element.characterSet.find(c) != std::u16string::npos;
      break;
    default:
      break;
  }
  return matches ? 1 : kNoElementMatch;
}

int32_t PatternMatcher::Step(char16_t c, const CellAttr& attr) {
  const size_t advance = MatchElement(c, attr, elementIndex_);
  if (advance == kNoElementMatch) {
    matchState_ = kPatternFailed;
    return matchState_;
  }
  elementIndex_ += advance;
  ++matchedCount_;
  matchedText_.push_back(c);
  if (elementIndex_ == pattern_.size()) {
    matchState_ = kPatternMatched;
  }
  return matchState_;
}

bool PatternMatcher::MatchAt(const char16_t* chars, const CellAttr* attrs, size_t n) {
  elementIndex_ = 0;
  matchState_ = kPatternMatching;
  matchedCount_ = 0;
  startOffset_ = 0;
  endOffset_ = 0;
  matchedText_.clear();
  displayText_.clear();
  for (size_t i = 0; i < n && Step(chars[i], attrs[i]) == kPatternMatching; ++i) {
  }
  // Cells that run out with one element left satisfy it: "abc" is found as
  // "ab" where a row ends with "ab", a final "*" or post-character set is
  // satisfied by the row's end.
  if (matchState_ == kPatternMatching && elementIndex_ + 1 == pattern_.size()) {
    matchState_ = kPatternMatched;
  }
  // A match that consumed no cell (no cells given) is no hotspot: it would
  // have no area and would not move a scan on.
  if (matchState_ != kPatternMatched || matchedCount_ == 0) {
    return false;
  }
  const bool delimitersOutside = modeInForce_ == kHotspotDelimitersExcluded;
  // In the excluded mode a post character is left outside the area even
  // when the row's end stood in for it, so the last matched character falls
  // outside then.
  startOffset_ = hasPre_ && delimitersOutside ? 1 : 0;
  endOffset_ = hasPost_ && delimitersOutside ? matchedCount_ - 2 : matchedCount_ - 1;
  // The display text holds the cells of the area.
  const int32_t length = std::max(endOffset_ - startOffset_ + 1, 0);
  displayText_.assign(matchedText_, std::min<size_t>(startOffset_, matchedText_.size()), static_cast<size_t>(length));
  if (modeInForce_ == kHotspotDelimitersBlank) {
    if (hasPre_) {
      displayText_.front() = u' ';
    }
    if (hasPost_) {
      displayText_[static_cast<size_t>(matchedCount_) - 1] = u' ';
    }
  }
  return true;
}

}  // namespace ql
