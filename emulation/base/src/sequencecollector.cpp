#include "emulbase/sequencecollector.h"

#include <array>

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNoContinuation;
using ql::kSeqNumber;
using ql::kSeqText;

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Moves that leave every character to the walk of the list: the moves of a
// list the index does not cover, and of any list while a text is collected.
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
  GoTo(list_);
}

void SequenceCollector::Reset() {
  GoTo(0);
  previous_ = 0;
  subState_ = kNoParameter;
  accumulator_ = 0;
  parameterCount_ = 0;
  numberCount_ = 0;
  textCount_ = 0;
  length_ = 0;
  sequence_[0] = 0;
  terminatorCount_ = 0;
  terminators_[0] = 0;
}

void SequenceCollector::Step(char16_t c) {
  if (subState_ == kInText) {
    if (terminatorCount_ > 0 && !IsTerminator(c)) {
      if (textCount_ < kTextCapacity - 1) text_[textCount_++] = c;
      return;
    }
    CloseText();
    subState_ = kNoParameter;
  } else if (subState_ == kInNumber) {
    if (IsDigit(c)) {
      accumulator_ = accumulator_ * 10 + (c - u'0');
      return;
    }
    CloseNumber();
    subState_ = kNoParameter;
  }
  Classify(c);
}

inline bool SequenceCollector::ClassifyIndexed(char16_t c) {
  if (row_ == SequenceIndex::kNoRow || c >= 256) return false;
  const uint32_t move = moves_[row_ + c];
  if (move & SequenceIndex::kMoveWalk) return false;
  previous_ = list_;
  if (move & SequenceIndex::kMoveNumber) {
    BeginParameter(kSeqNumber);
    accumulator_ = accumulator_ * 10 + (c - u'0');
    subState_ = kInNumber;
  } else if (move & SequenceIndex::kMoveEmptyNumber) {
    RecordEmptyNumber();
  }
  list_ = move & SequenceIndex::kMoveNext;
  row_ = SequenceIndex::NextRow(move);
  return true;
}

const uint32_t* SequenceCollector::MovesOf(uint32_t row, int32_t subState) const {
  return row == SequenceIndex::kNoRow || subState == kInText ? kWalkMoves.data() : moves_ + row;
}

size_t SequenceCollector::Feed(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes) {
  return passes ? FeedBytes<true>(bytes, count, passes) : FeedBytes<false>(bytes, count, nullptr);
}

// Step and Append in one loop. The digits of a number and the moves the
// index decides are taken with the state in locals; anything else goes
// through Step with the state stored around it. The collected characters
// and parameters are kept without a branch: past their capacity, the last
// slot (the sequence's terminator, the spare parameter) takes the excess
// and the count stays.
template <bool kFiltered>
size_t SequenceCollector::FeedBytes(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes) {
  // The state in locals, and the tables through locals the stores below
  // cannot be taken to change.
  const uint32_t* const table = moves_;
  char16_t* const sequence = sequence_;
  SequenceParam* const parameters = parameters_;
  uint32_t list = list_;
  uint32_t row = row_;
  uint32_t previous = previous_;
  uint32_t accumulator = accumulator_;
  size_t length = length_;
  int32_t subState = subState_;
  int32_t parameterCount = parameterCount_;
  int32_t numberCount = numberCount_;
  const uint32_t* moves = MovesOf(row, subState);
  const auto keep = [&](uint8_t c) {
    sequence[length] = c;
    length += length < kSequenceCapacity - 1;
  };
  // The state back into the members, for Step and at the end.
  const auto store = [&] {
    list_ = list;
    row_ = row;
    previous_ = previous;
    accumulator_ = accumulator;
    length_ = length;
    sequence_[length] = 0;
    subState_ = subState;
    parameterCount_ = parameterCount;
    numberCount_ = numberCount;
  };
  size_t taken = 0;
  while (taken < count) {
    const uint8_t c = bytes[taken];
    if (kFiltered && !(*passes)[c]) break;
    ++taken;
    if (subState == kInNumber) {
      if (IsDigit(c)) {
        accumulator = accumulator * 10 + (c - u'0');
        keep(c);
        continue;
      }
      SequenceParam& parameter = parameters[parameterCount];
      parameter.value = static_cast<uint16_t>(accumulator);
      parameter.length = static_cast<int16_t>(length - parameter.start);
      numbers_[numberCount] = parameter.length > 0 ? parameter.value : 0;
      numberCount += parameterCount < kMaxParameters;
      parameterCount += parameterCount < kMaxParameters;
      accumulator = 0;
      subState = kNoParameter;
    }
    const uint32_t move = moves[c];
    if (move & SequenceIndex::kMoveWalk) {
      store();
      Step(c);
      list = list_;
      row = row_;
      previous = previous_;
      accumulator = accumulator_;
      subState = subState_;
      parameterCount = parameterCount_;
      numberCount = numberCount_;
      moves = MovesOf(row, subState);
    } else {
      previous = list;
      if (move & (SequenceIndex::kMoveNumber | SequenceIndex::kMoveEmptyNumber)) {
        parameters[parameterCount] = {static_cast<int16_t>(length), 0, static_cast<uint16_t>(kSeqNumber), 0, nullptr};
        if (move & SequenceIndex::kMoveNumber) {
          accumulator = accumulator * 10 + (c - u'0');
          subState = kInNumber;
        } else {
          accumulator = 0;
          numbers_[numberCount] = 0;
          numberCount += parameterCount < kMaxParameters;
          parameterCount += parameterCount < kMaxParameters;
        }
      }
      list = move & SequenceIndex::kMoveNext;
      row = SequenceIndex::NextRow(move);
      // (The moves of the next list only matter when the sequence goes on.)
      if (list - 1 < kSeqHandlerBase - 1) moves = row == SequenceIndex::kNoRow ? kWalkMoves.data() : table + row;
    }
    // One test for the rare ends: back at the root, complete or broken.
    if (list - 1 >= kSeqHandlerBase - 1) {
      if (list != kSeqNoContinuation) keep(c);
      break;
    }
    keep(c);
  }
  store();
  return taken;
}

void SequenceCollector::Classify(char16_t c) {
  if (ClassifyIndexed(c)) return;
  const int32_t kind = Advance(c);
  if (kind == static_cast<int32_t>(kSeqNumber)) {
    BeginParameter(kSeqNumber);
    accumulator_ = accumulator_ * 10 + (c - u'0');
    subState_ = kInNumber;
  } else if (kind == static_cast<int32_t>(kSeqText)) {
    BeginParameter(kSeqText);
    textStart_ = textCount_;
    BuildTerminators();
    if (terminatorCount_ == 0 || IsTerminator(c)) {
      CloseText();
      Advance(c);
    } else {
      if (textCount_ < kTextCapacity - 1) text_[textCount_++] = c;
      subState_ = kInText;
    }
  } else if (kind == static_cast<int32_t>(kSeqAny)) {
    PushCharacter(c);
  }
}

bool SequenceCollector::IsUnprintableControl(char16_t c) const {
  const bool control = c < 0x20 || (c >= 0x80 && c <= 0x9F);
  return control && !(printable_ && (*printable_)[c]);
}

const SequenceEntry* SequenceCollector::FindLiteral(uint32_t listIndex, char16_t c) const {
  for (size_t i = listIndex; i < entries_.size(); ++i) {
    if (entries_[i].Kind() == kSeqLiteral && entries_[i].character == c) return &entries_[i];
    if (entries_[i].IsLast()) break;
  }
  return nullptr;
}

bool SequenceCollector::Matches(const SequenceEntry& entry, char16_t c, bool forRoot) const {
  switch (entry.Kind()) {
    case kSeqLiteral:
      return entry.character == c;
    case kSeqAny:
      return forRoot || !((mode_ == 4 || mode_ == 5) && IsUnprintableControl(c));
    case kSeqText:
      return true;
    default:  // a number
      if (IsDigit(c)) return true;
      return allowEmpty_ && entry.Next() < kSeqHandlerBase && FindLiteral(entry.Next(), c);
  }
}

const SequenceEntry* SequenceCollector::FindMatch(char16_t c) const {
  if (index_ && c < 256 && index_->Covers(list_)) {
    // The first match in list order: the indexed entry, or an earlier
    // any-character entry that takes the character in this state.
    uint16_t first = index_->FirstMatch(list_, static_cast<uint8_t>(c));
    const uint16_t any = index_->FirstAny(list_);
    if (any < first && Matches(entries_[any], c, false)) first = any;
    return first == SequenceIndex::kNoEntry ? nullptr : &entries_[first];
  }
  for (size_t i = list_; i < entries_.size(); ++i) {
    const SequenceEntry& entry = entries_[i];
    if (entry.Next() != kSeqNoContinuation && Matches(entry, c, false)) return &entry;
    if (entry.IsLast()) break;
  }
  return nullptr;
}

int32_t SequenceCollector::Advance(char16_t c) {
  previous_ = list_;
  const SequenceEntry* entry = FindMatch(c);
  if (!entry) {
    GoTo(kSeqNoContinuation);
    return -1;
  }
  if (entry->Kind() == kSeqNumber && !IsDigit(c)) {
    // An empty number: the literal after it is the match.
    RecordEmptyNumber();
    GoTo(FindLiteral(entry->Next(), c)->Next());
    return static_cast<int32_t>(kSeqLiteral);
  }
  GoTo(entry->Next());
  return static_cast<int32_t>(entry->Kind());
}

SequenceCollector::RootMatch SequenceCollector::MatchRootControl(char16_t c) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const SequenceEntry& entry = entries_[i];
    if (entry.Next() != kSeqNoContinuation && Matches(entry, c, true))
      return {entry.Next(), entry.Kind() == kSeqLiteral};
    if (entry.IsLast()) break;
  }
  return {kSeqNoContinuation, false};
}

void SequenceCollector::BuildTerminators() {
  terminatorCount_ = 0;
  for (size_t i = list_; list_ < kSeqHandlerBase && i < entries_.size(); ++i) {
    if (entries_[i].Kind() == kSeqLiteral && terminatorCount_ < kTerminatorCapacity - 1)
      terminators_[terminatorCount_++] = entries_[i].character;
    if (entries_[i].IsLast()) break;
  }
  terminators_[terminatorCount_] = 0;
}

bool SequenceCollector::IsTerminator(char16_t c) const {
  for (size_t i = 0; i < terminatorCount_; ++i)
    if (terminators_[i] == c) return true;
  return false;
}

void SequenceCollector::BeginParameter(uint16_t kind) {
  if (parameterCount_ >= kMaxParameters) return;
  parameters_[parameterCount_] = {static_cast<int16_t>(length_), 0, kind, 0, nullptr};
}

void SequenceCollector::CloseNumber() {
  if (parameterCount_ < kMaxParameters) {
    SequenceParam& parameter = parameters_[parameterCount_++];
    parameter.value = static_cast<uint16_t>(accumulator_);
    parameter.length = static_cast<int16_t>(length_ - parameter.start);
    numbers_[numberCount_++] = parameter.length > 0 ? parameter.value : 0;
  }
  accumulator_ = 0;
}

void SequenceCollector::CloseText() {
  if (textCount_ < kTextCapacity - 1) text_[textCount_++] = 0;
  if (parameterCount_ < kMaxParameters) {
    SequenceParam& parameter = parameters_[parameterCount_++];
    parameter.text = &text_[textStart_];
    parameter.length = static_cast<int16_t>(length_ - parameter.start);
  }
}

void SequenceCollector::PushCharacter(char16_t c) {
  if (parameterCount_ >= kMaxParameters) return;
  parameters_[parameterCount_++] = {static_cast<int16_t>(length_), 1, static_cast<uint16_t>(kSeqAny), c, nullptr};
}

void SequenceCollector::RecordEmptyNumber() {
  accumulator_ = 0;
  if (parameterCount_ >= kMaxParameters) return;
  parameters_[parameterCount_++] = {static_cast<int16_t>(length_), 0, static_cast<uint16_t>(kSeqNumber), 0, nullptr};
  numbers_[numberCount_++] = 0;
}
