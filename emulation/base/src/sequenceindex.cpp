#include "emulbase/sequenceindex.h"

#include <algorithm>

namespace ql {

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNoContinuation;
using ql::kSeqNumber;

namespace {

bool IsDigit(uint32_t c) { return c >= u'0' && c <= u'9'; }

// The move of a character that selected `match` (kNoEntry: none) in a list
// whose first any-character entry is `any`, without the next row.
uint32_t MoveOf(std::span<const SequenceEntry> entries, uint16_t match, uint16_t any, uint32_t c) {
  if (any < match) return SequenceIndex::kMoveWalk;
  if (match == SequenceIndex::kNoEntry) return kSeqNoContinuation;
  const SequenceEntry& entry = entries[match];
  switch (entry.Kind()) {
    case kSeqLiteral:
      return entry.Next();
    case kSeqNumber:
      if (IsDigit(c)) return SequenceIndex::kMoveNumber | entry.Next();
      return SequenceIndex::kMoveEmptyNumber | ql::FindLiteral(entries, entry.Next(), c)->Next();
    default:  // a text begins
      return SequenceIndex::kMoveWalk;
  }
}

}  // namespace

SequenceIndex::SequenceIndex(std::span<const SequenceEntry> entries, bool allowEmptyParameters)
    : allowEmptyParameters_(allowEmptyParameters) {
  if (entries.size() >= kNoEntry) return;
  rows_.assign(entries.size(), kNoRow);
  size_t start = 0;
  while (start < entries.size()) {
    const size_t end = start + ql::SequenceList(entries, start).size() - 1;
    const auto row = static_cast<uint32_t>(matches_.size());
    rows_[start] = row;
    firstAny_.push_back(kNoEntry);
    uint16_t& firstAny = firstAny_.back();
    matches_.resize(row + 256, kNoEntry);
    uint16_t* matches = &matches_[row];
    for (size_t i = end + 1; i-- > start;) {
      const SequenceEntry& entry = entries[i];
      if (entry.Next() == kSeqNoContinuation) continue;
      const auto index = static_cast<uint16_t>(i);
      switch (entry.Kind()) {
        case kSeqLiteral:
          if (entry.character < 256) matches[entry.character] = index;
          break;
        case kSeqAny:
          firstAny = index;
          break;
        case kSeqNumber:
          for (uint32_t c = 0; c < 256; ++c)
            if (IsDigit(c) ||
                (allowEmptyParameters && entry.Next() < kSeqHandlerBase && ql::FindLiteral(entries, entry.Next(), c)))
              matches[c] = index;
          break;
        default:  // a text matches every character
          for (uint32_t c = 0; c < 256; ++c) matches[c] = index;
          break;
      }
    }
    moves_.resize(row + 256);
    for (uint32_t c = 0; c < 256; ++c) moves_[row + c] = MoveOf(entries, matches[c], firstAny, c);
    start = end + 1;
  }
  // Every list's row is known now: each move gets the row of its next list.
  for (uint32_t& move : moves_) {
    const uint32_t target = move & kMoveNext;
    const uint32_t next = target < kSeqHandlerBase ? Row(target) : kNoRow;
    move |= (next == kNoRow ? 0xFFFFu : next / 256) << 16;
  }
  BuildPlainMoves(entries);
  BuildShapes();
}

uint32_t SequenceIndex::AnyMove(std::span<const SequenceEntry> entries, uint32_t row, uint32_t c) const {
  const uint16_t any = firstAny_[row / 256];
  if (row == Row(0) || c == u':' || any == kNoEntry || any >= matches_[row + c]) return 0;
  const uint32_t next = entries[any].Next();
  if (next == 0 || next == kSeqNoContinuation) return 0;
  if (next >= kSeqHandlerBase) return kPlainValid | kPlainAny | kPlainComplete | (next - kSeqHandlerBase);
  const uint32_t nextRow = Row(next);
  return nextRow == kNoRow ? 0 : kPlainValid | kPlainAny | nextRow / 256;
}

void SequenceIndex::BuildPlainMoves(std::span<const SequenceEntry> entries) {
  rowLists_.assign(moves_.size() / 256, 0);
  for (uint32_t list = 0; list < rows_.size(); ++list)
    if (rows_[list] != kNoRow) rowLists_[rows_[list] / 256] = list;
  plainMoves_.assign(moves_.size(), 0);
  for (size_t row = 0; row < moves_.size(); row += 256) {
    const uint32_t* moves = &moves_[row];
    // Digits begin numbers alike when all ten have one move.
    const bool digitsAlike = std::all_of(moves + u'0', moves + u'9' + 1, [&](uint32_t m) { return m == moves[u'0']; });
    for (uint32_t c = 0; c < 256; ++c) {
      const uint32_t move = moves[c];
      const uint32_t next = move & kMoveNext;
      const uint32_t nextRow = move >> 16;
      if (move & kMoveWalk) {
        const uint32_t any = AnyMove(entries, static_cast<uint32_t>(row), c);
        plainMoves_[row + c] = any;
        if (any) checkedCharacters_[c] = 1;
        continue;
      }
      if (c == u':' || next == kSeqNoContinuation || next == 0) continue;
      uint32_t plain = kPlainValid;
      if (next >= kSeqHandlerBase) {
        if (move & kMoveNumber) continue;
        plain |= kPlainComplete | (next - kSeqHandlerBase);
      } else {
        if (nextRow == 0xFFFF || ((move & kMoveNumber) && !digitsAlike)) continue;
        plain |= nextRow;
      }
      if (move & kMoveNumber) plain |= kPlainNumber;
      if (move & kMoveEmptyNumber) plain |= kPlainEmptyNumber;
      if (c >= u'<' && c <= u'?') plain |= kPlainMarker;
      const bool intermediate = c >= 0x20 && c < 0x30;
      if (intermediate) plain |= kPlainIntermediate;
      plainMoves_[row + c] = plain;
      (intermediate ? checkedCharacters_ : plainCharacters_)[c] = 1;
    }
  }
}

uint32_t SequenceIndex::LiteralStep(uint32_t row, uint32_t c) const {
  const uint32_t plain = plainMoves_[row + c];
  const uint32_t flags = kPlainComplete | kPlainNumber | kPlainEmptyNumber | kPlainAny | kPlainIntermediate;
  return (plain & kPlainValid) && !(plain & flags) ? (plain & kPlainNext) * 256 : kNoRow;
}

// The walk of ESC [ marker 1;1;...;1 final for each marker, count and
// final, through the plain moves. Every digit must begin its number alike
// (then the digits' values lead nowhere else), and the markers, separators
// and finals must be plain moves without empty numbers, as a sequence
// taken whole by the plain walk of that form.
void SequenceIndex::BuildShapes() {
  if (plainMoves_.empty()) return;
  const uint32_t escape = LiteralStep(Row(0), 0x1B);
  const uint32_t introduced = escape == kNoRow ? kNoRow : LiteralStep(escape, u'[');
  if (introduced == kNoRow) return;
  shapes_.assign(ShapeSlot(4, kShapeNumbers - 1, 0x7E) + 1, 0);
  for (uint32_t marker = 0; marker <= 4; ++marker) {
    uint32_t row = introduced;
    if (marker > 0) {
      const uint32_t c = u'<' + marker - 1;
      row = (plainMoves_[row + c] & kPlainMarker) ? LiteralStep(row, c) : kNoRow;
    }
    for (uint32_t numbers = 0; numbers < kShapeNumbers && row != kNoRow; ++numbers) {
      for (uint32_t final = 0x40; final <= 0x7E; ++final) {
        const uint32_t plain = plainMoves_[row + final];
        if ((plain & (kPlainValid | kPlainComplete)) == (kPlainValid | kPlainComplete) &&
            !(plain & (kPlainNumber | kPlainEmptyNumber | kPlainAny | kPlainIntermediate))) {
          shapes_[ShapeSlot(marker, numbers, final)] = kShapeValid | (plain & kPlainNext);
          shapesHoldNumbers_ |= numbers > 0;
        }
      }
      // On to the row after one more number, and its separator first.
      if (numbers > 0) row = LiteralStep(row, u';');
      if (row == kNoRow) break;
      const uint32_t digit = plainMoves_[row + u'0'];
      const bool alike = (digit & kPlainNumber) && !(digit & kPlainComplete) &&
                         std::all_of(&plainMoves_[row + u'0'], &plainMoves_[row + u'9' + 1],
                                     [&](uint32_t move) { return move == digit; });
      row = alike ? (digit & kPlainNext) * 256 : kNoRow;
    }
  }
}

}  // namespace ql
