// A lookup over a compiled sequence table, so that the parser finds the
// entry a character selects in one step instead of walking the list: for
// every list and every character below 256, the first literal, number or
// text entry that matches it, and the list's first any-character entry
// (whose match depends on the parser's state and is decided when used).
// Beside it, what the character does there in one word, for the collector's
// fast path. Built once per table; read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "emulbase/sequencetable.h"

namespace ql {

class SequenceIndex {
 public:
  static constexpr uint16_t kNoEntry = 0xFFFF;
  static constexpr uint32_t kNoRow = 0xFFFFFFFF;

  // A move, what a character does in a list: bits 0-12 the next list,
  // complete sequence or kSeqNoContinuation it leads to, bits 13-15 what it
  // does besides, bits 16-31 the row of the next list (kNoRow's low half
  // when that is not an indexed list).
  static constexpr uint32_t kMoveNext = 0x1FFF;
  // A number begins with the character, a digit.
  static constexpr uint32_t kMoveNumber = 0x2000;
  // An empty number is recorded; the literal after it was matched.
  static constexpr uint32_t kMoveEmptyNumber = 0x4000;
  // Not decided by the table alone (an any-character entry comes first in
  // the list, or a text begins): the list is walked.
  static constexpr uint32_t kMoveWalk = 0x8000;

  SequenceIndex() = default;
  // Numbers match an empty parameter as the collector does with
  // allowEmptyParameters.
  SequenceIndex(std::span<const SequenceEntry> entries, bool allowEmptyParameters);

  bool AllowsEmptyParameters() const { return allowEmptyParameters_; }
  // Whether the list starting at `list` is indexed.
  bool Covers(uint32_t list) const { return Row(list) != kNoRow; }
  uint16_t FirstMatch(uint32_t list, uint8_t c) const { return matches_[Row(list) + c]; }
  uint16_t FirstAny(uint32_t list) const { return firstAny_[Row(list) / 256]; }
  // The list's row, where its moves start; kNoRow when it is not indexed.
  uint32_t Row(uint32_t list) const { return list < rows_.size() ? rows_[list] : kNoRow; }
  uint32_t Move(uint32_t row, uint8_t c) const { return moves_[row + c]; }
  // Every move, by row + character; null when nothing is indexed.
  const uint32_t* MoveTable() const { return moves_.empty() ? nullptr : moves_.data(); }
  static uint32_t NextRow(uint32_t move) { return move >> 16 == 0xFFFF ? kNoRow : (move >> 16) * 256; }

  // A plain move, what a character does in a list of a plain sequence (one
  // of literals, numbers and character parameters only, which the
  // collector takes in one pass): 0 when the character cannot go on in one
  // (the index leaves it to the walk, it is ":", or it leads nowhere, back
  // to the root or to a list without a row); else kPlainValid with bits
  // 0-15 the next list's row / 256, or the handler of the sequence it
  // completes.
  static constexpr uint32_t kPlainNext = 0xFFFF;
  static constexpr uint32_t kPlainValid = 0x10000;
  // The character completes the sequence.
  static constexpr uint32_t kPlainComplete = 0x20000;
  // A number begins with the character, a digit; every digit begins one
  // here and leads to the same list, so its value decides nothing.
  static constexpr uint32_t kPlainNumber = 0x40000;
  // An empty number is recorded before the character.
  static constexpr uint32_t kPlainEmptyNumber = 0x80000;
  // "<" to "?": the private marker when no parameter came before.
  static constexpr uint32_t kPlainMarker = 0x100000;
  // The list's any-character entry, first to match, takes the character
  // as a character parameter (never at the root, nor ":", which a number
  // after it would read as joining). In the modes where controls act or
  // are passed over, such an entry does not take an unprintable control:
  // the collector leaves a control with this move to the walk there.
  static constexpr uint32_t kPlainAny = 0x200000;
  // SP to "/": an intermediate, after the sequence's first character.
  static constexpr uint32_t kPlainIntermediate = 0x400000;
  // Every plain move, by row + character; null when nothing is indexed.
  const uint32_t* PlainMoveTable() const { return plainMoves_.empty() ? nullptr : plainMoves_.data(); }
  // The list whose row is `row`.
  uint32_t ListOfRow(uint32_t row) const { return rowLists_[row / 256]; }
  // Entry c nonzero: some plain move takes the character.
  const std::array<uint8_t, 256>& PlainCharacters() const { return plainCharacters_; }
  // Entry c nonzero: some plain move of kPlainAny or kPlainIntermediate
  // takes the character. These are no plain characters: a filter that
  // holds one back leaves the plain walk on, which checks them itself.
  const std::array<uint8_t, 256>& CheckedCharacters() const { return checkedCharacters_; }

  // Control sequences of the common form ESC [, an optional private marker
  // ("<" to "?"), numbers of digits separated by ";" and a final character
  // from "@" to "~": what the plain walk of one completes, told by its
  // marker, its count of numbers and its final character alone. That holds
  // where every digit that begins a number leads on alike; a form that does
  // not hold, or that is not plain, has no shape and is left to the walk.
  // A shape is kShapeValid with bits 0-11 the handler.
  static constexpr uint32_t kShapeNumbers = 16;  // counts 0-15
  static constexpr uint32_t kShapeValid = 0x80000000;
  // The shapes by ShapeSlot; null when the table has none (ESC [ is not
  // plain in it).
  const uint32_t* Shapes() const { return shapes_.empty() ? nullptr : shapes_.data(); }
  // Marker 0 for none, 1-4 for "<" to "?"; final from 0x40 to 0x7E.
  static size_t ShapeSlot(uint32_t marker, uint32_t numbers, uint32_t final) {
    return (marker * kShapeNumbers + numbers) * 64 + (final - 0x40);
  }
  static uint32_t ShapeHandler(uint32_t shape) { return shape & 0xFFF; }
  // Whether a shape holds numbers: where none does, digits after ESC [
  // (and a marker) are the table's own literals, and the shapes' reading
  // of them as numbers would find nothing.
  bool ShapesHoldNumbers() const { return shapesHoldNumbers_; }

 private:
  // The plain moves from the moves, and the rows' lists.
  void BuildPlainMoves(std::span<const SequenceEntry> entries);
  // The plain move of a character the row's any-character entry takes
  // first, or 0 when it leads nowhere the plain walk goes.
  uint32_t AnyMove(std::span<const SequenceEntry> entries, uint32_t row, uint32_t c) const;
  // The shapes from the plain moves.
  void BuildShapes();
  // The row a plain move of a literal that goes on leads to, kNoRow for
  // any other move.
  uint32_t LiteralStep(uint32_t row, uint32_t c) const;

  bool allowEmptyParameters_ = false;
  std::vector<uint32_t> rows_;  // by entry index: at list starts, the list's row
  std::vector<uint16_t> matches_;
  std::vector<uint32_t> moves_;
  std::vector<uint16_t> firstAny_;
  std::vector<uint32_t> plainMoves_;
  std::vector<uint32_t> rowLists_;  // by row / 256
  std::array<uint8_t, 256> plainCharacters_{};
  std::array<uint8_t, 256> checkedCharacters_{};
  std::vector<uint32_t> shapes_;
  bool shapesHoldNumbers_ = false;
};

}  // namespace ql
