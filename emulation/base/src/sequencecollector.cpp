#include "emulbase/sequencecollector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "text/vectorbytes.h"

namespace ql {

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNoContinuation;
using ql::kSeqNumber;
using ql::kSeqText;

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Moves that leave every character to Walk: the moves of a list the index
// does not cover, and of any list while a text is collected.
constexpr auto kWalkMoves = [] {
  std::array<uint32_t, 256> moves{};
  moves.fill(SequenceIndex::kMoveWalk);
  return moves;
}();

}  // namespace

SequenceCollector::SequenceCollector() {
  sequence_[0] = 0;
  // The last unit of the text store stays 0: it ends a text that filled the
  // store and is the (empty) text of any that begins after it.
  text_[kTextCapacity - 1] = 0;
  terminators_[0] = 0;
  RefreshPlainTakes();
}

void SequenceCollector::SetTable(std::span<const SequenceEntry> entries, const ql::PrintableTable* printable,
                                 const SequenceIndex* index) {
  entries_ = entries;
  printable_ = printable;
  table_ = index;
  ChooseIndex();
  Reset();
}

void SequenceCollector::ChooseIndex() {
  index_ = table_ && table_->AllowsEmptyParameters() == allowEmpty_ ? table_ : nullptr;
  moves_ = index_ ? index_->MoveTable() : nullptr;
  plainMoves_ = index_ ? index_->PlainMoveTable() : nullptr;
  // Shapes without numbers (ESC [ and a final alone) are left to
  // TakePlain, which takes them as well: the reading of digits as numbers
  // would find no shape for them.
  shapes_ = index_ && index_->ShapesHoldNumbers() ? index_->Shapes() : nullptr;
  rootRow_ = index_ ? index_->Row(0) : SequenceIndex::kNoRow;
  plainRoot_ = rootRow_ == SequenceIndex::kNoRow ? kNoPlainMoves.data() : plainMoves_ + rootRow_;
  GoTo(state_.list);
  NoteFilter(notedFilter_);
}

void SequenceCollector::NoteFilter(const ql::PrintableTable* passes) {
  notedFilter_ = passes;
  plainPasses_ = passes && index_ && PassesAll(*passes, index_->PlainCharacters()) ? passes : nullptr;
  shapedPasses_ = shapes_ && (!passes || plainPasses_) ? passes : &kNoShapes;
  filterHolds_ = passes && index_ && !PassesAll(*passes, index_->CheckedCharacters()) ? passes : nullptr;
  RefreshPlainTakes();
}

bool SequenceCollector::PassesAll(const ql::PrintableTable& passes, const std::array<uint8_t, 256>& characters) {
  for (size_t c = 0; c < characters.size(); ++c)
    if (characters[c] && !passes[c]) return false;
  return true;
}

// Every sequence leaves its state, marker, intermediates and first
// character to clear; only one with a text leaves more.
void SequenceCollector::Reset() {
  // The state is all zeros but its row: cleared in one block.
  static_assert(std::is_trivially_copyable_v<State>);
  std::memset(static_cast<void*>(&state_), 0, sizeof state_);
  state_.row = rootRow_;
  record_.privateMarker = 0;
  record_.intermediateCount = 0;
  sequence_[0] = 0;
  if (textBegun_) ClearText();
}

void SequenceCollector::ClearText() {
  textCount_ = 0;
  textRun_ = 0;
  overlong_ = false;
  terminatorCount_ = 0;
  terminators_[0] = 0;
  textBegun_ = false;
}

const uint32_t* SequenceCollector::MovesOf(uint32_t row, int32_t subState) const {
  return row == SequenceIndex::kNoRow || subState == kInText ? kWalkMoves.data() : moves_ + row;
}

// ---- parameter records ------------------------------------------------------

// The collected characters are kept without a branch: past their capacity
// the last slot, the sequence's terminator, takes the excess.
inline void SequenceCollector::Keep(State& state, char16_t c) {
  sequence_[state.length] = c;
  state.length += state.length < kSequenceCapacity - 1;
}

// SP to "/" (intermediates) and "<" to "?" (private markers), by their
// offset from SP.
constexpr uint32_t kMarkerCharacters = 0xF000FFFF;

inline void SequenceCollector::NoteLiteral(const State& state, char16_t c) {
  const uint32_t offset = c - 0x20u;
  if (offset >= 32 || !(kMarkerCharacters >> offset & 1) || state.length == 0) return;
  if (offset < 16) {
    if (record_.intermediateCount < ControlParameters::kMaxIntermediates)
      record_.intermediates[record_.intermediateCount++] = c;
  } else if (state.parameterCount == 0 && record_.privateMarker == 0) {
    record_.privateMarker = c;
  }
}

inline void SequenceCollector::NoteJoined(State& state) const {
  const bool joined = state.length > 0 && sequence_[state.length - 1] == u':';
  state.joined |= static_cast<uint32_t>(joined && state.parameterCount < kMaxParameters) << state.numberCount;
}

inline void SequenceCollector::BeginNumber(State& state, char16_t digit) {
  NoteJoined(state);
  parameters_[state.parameterCount] = {static_cast<int16_t>(state.length), 0, static_cast<uint16_t>(kSeqNumber), 0,
                                       nullptr};
  state.accumulator = state.accumulator * 10 + (digit - u'0');
  state.subState = kInNumber;
}

inline void SequenceCollector::CloseNumber(State& state) {
  SequenceParam& parameter = parameters_[state.parameterCount];
  parameter.value = static_cast<uint16_t>(state.accumulator);
  parameter.length = static_cast<int16_t>(state.length - parameter.start);
  record_.values[state.numberCount] = parameter.length > 0 ? parameter.value : 0;
  state.given |= static_cast<uint32_t>(parameter.length > 0 && state.parameterCount < kMaxParameters)
                 << state.numberCount;
  state.numberCount += state.parameterCount < kMaxParameters;
  state.parameterCount += state.parameterCount < kMaxParameters;
  state.accumulator = 0;
  state.subState = kNoParameter;
}

inline void SequenceCollector::RecordEmptyNumber(State& state) {
  NoteJoined(state);
  state.accumulator = 0;
  parameters_[state.parameterCount] = {static_cast<int16_t>(state.length), 0, static_cast<uint16_t>(kSeqNumber), 0,
                                       nullptr};
  record_.values[state.numberCount] = 0;
  state.numberCount += state.parameterCount < kMaxParameters;
  state.parameterCount += state.parameterCount < kMaxParameters;
}

inline void SequenceCollector::BeginText(State& state) {
  parameters_[state.parameterCount] = {static_cast<int16_t>(state.length), 0, static_cast<uint16_t>(kSeqText), 0,
                                       nullptr};
  textStart_ = textCount_;
  textRun_ = 0;
  textBegun_ = true;
  BuildTerminators();
}

inline void SequenceCollector::CloseText(State& state) {
  StoreText(0);
  SequenceParam& parameter = parameters_[state.parameterCount];
  parameter.text = &text_[textStart_];
  parameter.length = static_cast<int16_t>(state.length - parameter.start);
  state.parameterCount += state.parameterCount < kMaxParameters;
  state.subState = kNoParameter;
}

inline void SequenceCollector::PushCharacter(State& state, char16_t c) {
  parameters_[state.parameterCount] = {static_cast<int16_t>(state.length), 1, static_cast<uint16_t>(kSeqAny), c,
                                       nullptr};
  state.parameterCount += state.parameterCount < kMaxParameters;
}

// ---- the feed -------------------------------------------------------------------

size_t SequenceCollector::Feed(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes) {
  return passes ? FeedUnits<uint8_t, true>(bytes, count, passes) : FeedUnits<uint8_t, false>(bytes, count, nullptr);
}

// The forms of most controls first, literals and character parameters
// alone (HT or VT with its column or row, ESC Y with its row and column),
// with FeedPlain's checks of the same bytes but none of its other kinds of
// step, the shortest without a loop; any other plain sequence, or one
// given a filter other than the one noted, through FeedPlain.
size_t SequenceCollector::TakeLongerPlain(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes,
                                          uint32_t first) {
  constexpr uint32_t kComplete = SequenceIndex::kPlainValid | SequenceIndex::kPlainComplete;
  constexpr uint32_t kAny = SequenceIndex::kPlainValid | SequenceIndex::kPlainAny;
  if ((first & ~SequenceIndex::kPlainNext) != SequenceIndex::kPlainValid || count < 2 || passes != notedFilter_) {
    // A filter that passes every character of a plain sequence holds none
    // of its characters back: its check is left out.
    const bool filtered = passes && passes != plainPasses_;
    return filtered ? FeedPlain<true>(bytes, count, passes) : FeedPlain<false>(bytes, count, nullptr);
  }
  // What each step may take, by the filter noted.
  const uint8_t* const takes = plainTakes_.data();
  // A control and the character that completes it.
  uint8_t c = bytes[1];
  uint32_t plain = plainMoves_[(first & SequenceIndex::kPlainNext) * 256 + c];
  if ((plain & (kAny | kComplete | SequenceIndex::kPlainNumber)) == (kAny | kComplete) && (takes[c] & kTakesAny)) {
    parameters_[0] = {1, 1, static_cast<uint16_t>(kSeqAny), c, nullptr};
    sequence_[0] = bytes[0];
    sequence_[1] = c;
    return TakenShortForm(plain, 2, 1);
  }
  // A control, a literal and the character that completes them (ESC s and
  // an attribute letter).
  if ((plain & ~SequenceIndex::kPlainNext) == SequenceIndex::kPlainValid && count >= 3 && (takes[c] & kTakesLiteral)) {
    const uint8_t last = bytes[2];
    const uint32_t completes = plainMoves_[(plain & SequenceIndex::kPlainNext) * 256 + last];
    if ((completes & ~SequenceIndex::kPlainNext) == (kAny | kComplete) && (takes[last] & kTakesAny)) {
      parameters_[0] = {2, 1, static_cast<uint16_t>(kSeqAny), last, nullptr};
      sequence_[0] = bytes[0];
      sequence_[1] = c;
      sequence_[2] = last;
      record_.intermediateCount = 0;
      return TakenShortForm(completes, 3, 1);
    }
  }
  // Longer ones, from the second byte on; intermediates (as in ESC ( B)
  // among the literals.
  constexpr uint32_t kIntermediate = SequenceIndex::kPlainValid | SequenceIndex::kPlainIntermediate;
  const size_t limit = std::min(count, kShortLimit);
  int32_t parameters = 0;
  int32_t intermediates = 0;
  sequence_[0] = bytes[0];
  size_t i = 1;
  for (;;) {
    // Byte i is c, whose plain move is `plain`.
    const uint32_t step = plain & ~(SequenceIndex::kPlainNext | SequenceIndex::kPlainComplete);
    const uint8_t taken = takes[c];
    if (step == SequenceIndex::kPlainValid) {
      // A literal.
      if (!(taken & kTakesLiteral)) break;
    } else if (step == kAny) {
      if (!(taken & kTakesAny)) break;
      parameters_[parameters++] = {static_cast<int16_t>(i), 1, static_cast<uint16_t>(kSeqAny), c, nullptr};
    } else if (step == kIntermediate) {
      if (!(taken & kTakesIntermediate)) break;
      if (intermediates < ControlParameters::kMaxIntermediates) record_.intermediates[intermediates++] = c;
    } else {
      break;
    }
    sequence_[i] = c;
    ++i;
    if (plain & SequenceIndex::kPlainComplete) {
      record_.intermediateCount = intermediates;
      return TakenShortForm(plain, i, static_cast<size_t>(parameters));
    }
    if (i >= limit) break;
    c = bytes[i];
    plain = plainMoves_[(plain & SequenceIndex::kPlainNext) * 256 + c];
  }
  // Another kind of step, or a sequence cut short or longer.
  sequence_[0] = 0;
  const bool filtered = passes && passes != plainPasses_;
  return filtered ? FeedPlain<true>(bytes, count, passes) : FeedPlain<false>(bytes, count, nullptr);
}

// What TakeLongerPlain's steps may take under the filter noted: the checks
// FeedPlain makes of a literal, a character parameter and an intermediate,
// in one entry a character.
void SequenceCollector::RefreshPlainTakes() {
  const bool filtered = notedFilter_ && notedFilter_ != plainPasses_;
  const ql::PrintableTable* const holds = filtered ? notedFilter_ : filterHolds_;
  for (size_t c = 0; c < plainTakes_.size(); ++c) {
    const bool literal = !filtered || (*notedFilter_)[c];
    const bool held = holds && !(*holds)[c];
    const bool control = controlsHeld_ && IsControlByte(static_cast<uint8_t>(c));
    plainTakes_[c] = static_cast<uint8_t>((literal ? kTakesLiteral : 0) | (literal && !control && !held ? kTakesAny : 0) |
                                          (literal && (filtered || !held) ? kTakesIntermediate : 0));
  }
}

// The bytes widened into the collected sequence, sixteen at a time while
// that many can be read.
inline void SequenceCollector::WidenSequence(const uint8_t* bytes, size_t length, size_t readable) {
  vectors::WidenBytes(bytes, length, readable, sequence_);
  sequence_[length] = 0;
}

// The steps are those of FeedUnits for the moves the index decides, with
// what cannot happen in a plain sequence left out (texts, numbers after a
// ":", a capacity reached): the index's plain moves tell each character's
// step in one word. The numbers and characters go straight into their
// records; the bytes are widened into the collected sequence at the end.
template <bool kFiltered>
size_t SequenceCollector::FeedPlain(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes) {
  // The members the loop reads, in locals its stores cannot be taken to
  // change.
  const uint32_t* const table = plainMoves_;
  const bool controlsHeld = controlsHeld_;
  const ql::PrintableTable* const holds = filterHolds_;
  const size_t limit = std::min(count, kPlainLimit);
  uint32_t row = rootRow_;
  int32_t parameters = 0;  // numbers and characters
  int32_t numbers = 0;
  uint32_t given = 0;
  uint32_t numberBit = 1;  // 1 << numbers
  char16_t marker = 0;
  char16_t intermediates[ControlParameters::kMaxIntermediates];
  int32_t intermediateCount = 0;
  size_t i = 0;
  uint32_t plain = 0;
  for (;;) {
    if (i >= limit) return 0;
    const uint8_t c = bytes[i];
    if constexpr (kFiltered) {
      if (i > 0 && !(*passes)[c]) return 0;
    }
    plain = table[row + c];
    // The common steps first: a literal that goes on, a character
    // parameter, a literal that completes the sequence.
    const uint32_t step = plain & ~SequenceIndex::kPlainNext;
    if (step == SequenceIndex::kPlainValid) {
      ++i;
      row = (plain & SequenceIndex::kPlainNext) * 256;
      continue;
    }
    if (plain & SequenceIndex::kPlainAny) {
      // A character parameter (a valid move, with nothing else besides),
      // as the walk pushes it, where the walk would match it to the same
      // entry.
      if (parameters >= kMaxParameters || (controlsHeld && IsControlByte(c))) return 0;
      if constexpr (!kFiltered) {
        if (holds && !(*holds)[c]) return 0;
      }
      parameters_[parameters] = {static_cast<int16_t>(i), 1, static_cast<uint16_t>(kSeqAny), c, nullptr};
      ++parameters;
      ++i;
      if (plain & SequenceIndex::kPlainComplete) break;
      row = (plain & SequenceIndex::kPlainNext) * 256;
      continue;
    }
    if (step == (SequenceIndex::kPlainValid | SequenceIndex::kPlainComplete)) {
      ++i;
      break;
    }
    if (plain & SequenceIndex::kPlainNumber) {
      // A number: its digits, then the character after them from the list
      // that follows it.
      if (parameters >= kMaxParameters) return 0;
      const size_t start = i;
      uint32_t accumulator = c - u'0';
      while (++i < limit) {
        const uint32_t digit = bytes[i] - uint32_t{u'0'};
        if (digit > 9) break;
        if constexpr (kFiltered) {
          if (!(*passes)[bytes[i]]) return 0;
        }
        accumulator = accumulator * 10 + digit;
      }
      const auto value = static_cast<uint16_t>(accumulator);
      parameters_[parameters] = {static_cast<int16_t>(start), static_cast<int16_t>(i - start),
                                 static_cast<uint16_t>(kSeqNumber), value, nullptr};
      record_.values[numbers] = value;
      given |= numberBit;
      numberBit <<= 1;
      ++numbers;
      ++parameters;
      row = (plain & SequenceIndex::kPlainNext) * 256;
      continue;
    }
    if (!(plain & SequenceIndex::kPlainValid)) return 0;
    if (plain & SequenceIndex::kPlainEmptyNumber) {
      if (parameters >= kMaxParameters) return 0;
      parameters_[parameters] = {static_cast<int16_t>(i), 0, static_cast<uint16_t>(kSeqNumber), 0, nullptr};
      record_.values[numbers] = 0;
      numberBit <<= 1;
      ++numbers;
      ++parameters;
    }
    if ((plain & SequenceIndex::kPlainMarker) && i > 0 && parameters == 0 && marker == 0) marker = c;
    if (plain & SequenceIndex::kPlainIntermediate) {
      if constexpr (!kFiltered) {
        if (holds && !(*holds)[c]) return 0;
      }
      if (i > 0 && intermediateCount < ControlParameters::kMaxIntermediates) intermediates[intermediateCount++] = c;
    }
    ++i;
    if (plain & SequenceIndex::kPlainComplete) break;
    row = (plain & SequenceIndex::kPlainNext) * 256;
  }
  WidenSequence(bytes, i, count);
  state_.list = kSeqHandlerBase + (plain & SequenceIndex::kPlainNext);
  state_.length = static_cast<uint32_t>(i);
  state_.subState = kTaken;
  record_.count = numbers;
  record_.given = given;
  record_.joined = 0;
  record_.records = {parameters_, static_cast<size_t>(parameters)};
  record_.sequence = {sequence_, i};
  record_.privateMarker = marker;
  for (int32_t k = 0; k < intermediateCount && record_.intermediateCount < ControlParameters::kMaxIntermediates; ++k)
    record_.intermediates[record_.intermediateCount++] = intermediates[k];
  return i;
}

// A sequence of the index's shapes, ESC [ marker numbers final, which the
// plain walk would take whole: its numbers read straight off the bytes and
// the sequence it completes found by its form. Stores what a control
// function reads in the record, and in the state only the list, the length
// and that the record holds the rest, which stays as reset: TakeShaped
// begins only there. Answers 0, with the state as it was (it may have
// filled parameter slots past the count), for any other bytes (an empty
// number, sub-parameters, intermediates, a sequence cut short or longer
// than kShapedLimit).
size_t SequenceCollector::FeedShaped(const uint8_t* bytes, size_t count) {
  // Within the limit a number is stored only with the character after it,
  // so no more of them than a shape counts, nor than the parameter slots.
  static_assert((kShapedLimit - 4) / 2 + 1 <= SequenceIndex::kShapeNumbers - 1 &&
                (kShapedLimit - 4) / 2 + 1 <= static_cast<size_t>(kMaxParameters));
  const size_t limit = std::min(count, kShapedLimit);
  const uint32_t markerOffset = bytes[2] - uint32_t{u'<'};
  const uint32_t marker = markerOffset < 4 ? markerOffset + 1 : 0;
  size_t i = marker ? 3 : 2;
  uint32_t numbers = 0;
  if (i < limit && bytes[i] - uint32_t{u'0'} <= 9) {
    for (;;) {
      const size_t start = i;
      uint32_t accumulator = bytes[i] - uint32_t{u'0'};
      for (;;) {
        if (++i >= limit) return 0;
        const uint32_t digit = bytes[i] - uint32_t{u'0'};
        if (digit > 9) break;
        accumulator = accumulator * 10 + digit;
      }
      const auto value = static_cast<uint16_t>(accumulator);
      parameters_[numbers] = {static_cast<int16_t>(start), static_cast<int16_t>(i - start),
                              static_cast<uint16_t>(kSeqNumber), value, nullptr};
      record_.values[numbers] = value;
      ++numbers;
      if (bytes[i] != u';') break;
      // A separator must be followed by a number's digits.
      if (++i >= limit || bytes[i] - uint32_t{u'0'} > 9) return 0;
    }
  }
  if (i >= limit || bytes[i] - uint32_t{0x40} > 0x3E) return 0;
  const uint32_t shape = shapes_[SequenceIndex::ShapeSlot(marker, numbers, bytes[i])];
  if (!shape) return 0;
  ++i;
  WidenSequence(bytes, i, count);
  state_.list = kSeqHandlerBase + SequenceIndex::ShapeHandler(shape);
  state_.length = static_cast<uint32_t>(i);
  state_.subState = kTaken;
  record_.count = static_cast<int32_t>(numbers);
  record_.given = (1u << numbers) - 1;
  record_.joined = 0;
  record_.records = {parameters_, numbers};
  record_.sequence = {sequence_, i};
  record_.privateMarker = marker ? bytes[2] : 0;
  return i;
}

void SequenceCollector::Step(char16_t c) { FeedUnits<char16_t, false>(&c, 1, nullptr); }

// The digits of a number and the moves the index decides are taken with the
// state in locals; any other character (one of a text, one the index leaves
// to the walk of the list) goes through Walk with the state stored around
// it.
template <typename Unit, bool kFiltered>
size_t SequenceCollector::FeedUnits(const Unit* units, size_t count, const ql::PrintableTable* passes) {
  static_assert(!kFiltered || sizeof(Unit) == 1, "the filter's table covers bytes");
  // The move table through a local the stores below cannot be taken to
  // change.
  const uint32_t* const table = moves_;
  State state = state_;
  const uint32_t* moves = MovesOf(state.row, state.subState);
  size_t taken = 0;
  while (taken < count) {
    const Unit c = units[taken];
    if constexpr (kFiltered) {
      if (!(*passes)[c]) break;
    }
    ++taken;
    if (state.subState == kInNumber) {
      if (IsDigit(c)) {
        state.accumulator = state.accumulator * 10 + (c - u'0');
        Keep(state, c);
        continue;
      }
      CloseNumber(state);
    }
    uint32_t move = SequenceIndex::kMoveWalk;
    if constexpr (sizeof(Unit) == 1) {
      move = moves[c];
    } else if (c < 256) {
      move = moves[c];
    }
    // A character parameter the list's any-character entry takes, as the
    // walk pushes it, where the plain move tells that entry is first to
    // take it (the walk decides a control in the modes that hold them).
    uint32_t plain = 0;
    if ((move & SequenceIndex::kMoveWalk) && state.row != SequenceIndex::kNoRow && state.subState != kInText &&
        c < 256 && !(controlsHeld_ && IsControlByte(static_cast<uint8_t>(c))))
      plain = plainMoves_[state.row + c];
    if ((plain & (SequenceIndex::kPlainValid | SequenceIndex::kPlainAny)) ==
        (SequenceIndex::kPlainValid | SequenceIndex::kPlainAny)) {
      PushCharacter(state, c);
      state.previous = state.list;
      if (plain & SequenceIndex::kPlainComplete) {
        state.list = kSeqHandlerBase + (plain & SequenceIndex::kPlainNext);
        state.row = SequenceIndex::kNoRow;
      } else {
        state.row = (plain & SequenceIndex::kPlainNext) * 256;
        state.list = index_->ListOfRow(state.row);
        moves = table + state.row;
      }
    } else if (move & SequenceIndex::kMoveWalk) {
      state_ = state;
      Walk(c);
      state = state_;
      moves = MovesOf(state.row, state.subState);
    } else {
      state.previous = state.list;
      if (move & SequenceIndex::kMoveNumber) {
        BeginNumber(state, c);
      } else {
        if (move & SequenceIndex::kMoveEmptyNumber) RecordEmptyNumber(state);
        if ((move & SequenceIndex::kMoveNext) != kSeqNoContinuation) NoteLiteral(state, c);
      }
      state.list = move & SequenceIndex::kMoveNext;
      state.row = SequenceIndex::NextRow(move);
      // (The moves of the next list only matter when the sequence goes on.)
      if (state.list - 1 < kSeqHandlerBase - 1)
        moves = state.row == SequenceIndex::kNoRow ? kWalkMoves.data() : table + state.row;
    }
    // One test for the rare ends: back at the root, complete or broken.
    if (state.list - 1 >= kSeqHandlerBase - 1) {
      if (state.list != kSeqNoContinuation) Keep(state, c);
      break;
    }
    Keep(state, c);
  }
  state_ = state;
  sequence_[state.length] = 0;
  return taken;
}

// ---- the walk of a list -------------------------------------------------------

void SequenceCollector::Walk(char16_t c) {
  if (state_.subState == kInText) {
    if (terminatorCount_ > 0 && !IsTerminator(c)) {
      if (++textRun_ > kControlStringLimit) {
        overlong_ = true;
        GoTo(kSeqNoContinuation);
        return;
      }
      StoreText(c);
      return;
    }
    CloseText(state_);
  }
  const int32_t kind = Advance(c);
  if (kind == static_cast<int32_t>(kSeqLiteral)) {
    NoteLiteral(state_, c);
  } else if (kind == static_cast<int32_t>(kSeqNumber)) {
    BeginNumber(state_, c);
  } else if (kind == static_cast<int32_t>(kSeqText)) {
    BeginText(state_);
    if (terminatorCount_ == 0 || IsTerminator(c)) {
      // An empty text: the character belongs to the list after it.
      CloseText(state_);
      if (Advance(c) == static_cast<int32_t>(kSeqLiteral)) NoteLiteral(state_, c);
    } else {
      StoreText(c);
      textRun_ = 1;
      state_.subState = kInText;
    }
  } else if (kind == static_cast<int32_t>(kSeqAny)) {
    PushCharacter(state_, c);
  }
}

int32_t SequenceCollector::Advance(char16_t c) {
  state_.previous = state_.list;
  const SequenceEntry* entry = FindMatch(c);
  if (!entry) {
    GoTo(kSeqNoContinuation);
    return -1;
  }
  if (entry->Kind() == kSeqNumber && !IsDigit(c)) {
    // An empty number: the literal after it is the match.
    RecordEmptyNumber(state_);
    GoTo(ql::FindLiteral(entries_, entry->Next(), c)->Next());
    return static_cast<int32_t>(kSeqLiteral);
  }
  GoTo(entry->Next());
  return static_cast<int32_t>(entry->Kind());
}

bool SequenceCollector::IsUnprintableControl(char16_t c) const {
  const bool control = c < 0x20 || (c >= 0x80 && c <= 0x9F);
  return control && !(printable_ && (*printable_)[c]);
}

bool SequenceCollector::Matches(const SequenceEntry& entry, char16_t c, bool forRoot) const {
  switch (entry.Kind()) {
    case kSeqLiteral:
      return entry.character == c;
    case kSeqAny:
      return forRoot ||
             !((mode_ == kSequenceModeControlsAct || mode_ == kSequenceModeControlsSkip) && IsUnprintableControl(c));
    case kSeqText:
      return true;
    default:  // a number
      if (IsDigit(c)) return true;
      return allowEmpty_ && entry.Next() < kSeqHandlerBase && ql::FindLiteral(entries_, entry.Next(), c);
  }
}

const SequenceEntry* SequenceCollector::FindMatch(char16_t c) const {
  const uint32_t list = state_.list;
  if (index_ && c < 256 && index_->Covers(list)) {
    // The first match in list order: the indexed entry, or an earlier
    // any-character entry that takes the character in this state.
    uint16_t first = index_->FirstMatch(list, static_cast<uint8_t>(c));
    const uint16_t any = index_->FirstAny(list);
    if (any < first && Matches(entries_[any], c, false)) first = any;
    return first == SequenceIndex::kNoEntry ? nullptr : &entries_[first];
  }
  for (const SequenceEntry& entry : ql::SequenceList(entries_, list))
    if (entry.Next() != kSeqNoContinuation && Matches(entry, c, false)) return &entry;
  return nullptr;
}

SequenceCollector::RootMatch SequenceCollector::MatchRootControl(char16_t c) const {
  for (const SequenceEntry& entry : ql::SequenceList(entries_, 0))
    if (entry.Next() != kSeqNoContinuation && Matches(entry, c, true))
      return {entry.Next(), entry.Kind() == kSeqLiteral};
  return {kSeqNoContinuation, false};
}

void SequenceCollector::BuildTerminators() {
  terminatorCount_ = 0;
  if (state_.list < kSeqHandlerBase)
    for (const SequenceEntry& entry : ql::SequenceList(entries_, state_.list))
      if (entry.Kind() == kSeqLiteral && terminatorCount_ < kTerminatorCapacity - 1)
        terminators_[terminatorCount_++] = entry.character;
  terminators_[terminatorCount_] = 0;
}

bool SequenceCollector::IsTerminator(char16_t c) const {
  for (size_t i = 0; i < terminatorCount_; ++i)
    if (terminators_[i] == c) return true;
  return false;
}

}  // namespace ql
