// Collects the characters of a control sequence against a compiled table:
// walks its lists, gathers numeric, text and character parameters, and tells
// when the sequence is complete or does not fit. Works in place, without
// allocating; the session decides what a complete or broken sequence does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/sequenceindex.h"
#include "emulbase/sequencetable.h"

class SequenceCollector {
 public:
  static constexpr size_t kSequenceCapacity = 300;   // 299 kept, then a zero
  static constexpr size_t kTextCapacity = 512;       // 511 kept
  static constexpr size_t kTerminatorCapacity = 50;  // 49 kept
  static constexpr int32_t kMaxParameters = 20;

  SequenceCollector();
  SequenceCollector(const SequenceCollector&) = delete;
  SequenceCollector& operator=(const SequenceCollector&) = delete;

  // The table walked, its printable characters and, when it has one, its
  // index; resets the collector.
  void SetTable(std::span<const SequenceEntry> entries, const ql::PrintableTable* printable,
                const SequenceIndex* index = nullptr);
  void SetMode(int32_t mode) { mode_ = mode; }
  int32_t Mode() const { return mode_; }
  void SetAllowEmptyParameters(bool allow) {
    allowEmpty_ = allow;
    ChooseIndex();
  }

  // Takes one character: it extends a text or number parameter, or moves to
  // the next list (ListIndex() is then a list, a complete sequence at
  // kSeqHandlerBase + handler, or kSeqNoContinuation).
  void Step(char16_t c);
  uint32_t ListIndex() const { return list_; }
  bool Collecting() const { return list_ != 0; }
  // Appends to the collected sequence while fewer than 299 are held.
  void Append(char16_t c) {
    if (length_ >= kSequenceCapacity - 1) return;
    sequence_[length_++] = c;
    sequence_[length_] = 0;
  }
  // Step, and Append unless it breaks the sequence, for each byte in turn
  // while the sequence goes on: stops after a byte that ends the sequence
  // (ListIndex() tells how) or before one that `passes`, when not null, does
  // not mark. Answers the bytes taken.
  size_t Feed(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes);
  // Continues with the list before the last step, as if the character had
  // not come.
  void ReturnToPrevious() { GoTo(previous_); }

  // The root list's answer to a control: the next of its first matching
  // entry (kSeqNoContinuation when none) and whether that entry is literal.
  struct RootMatch {
    uint32_t next;
    bool literal;
  };
  RootMatch MatchRootControl(char16_t c) const;

  // No sequence begun: root list, no parameters, nothing collected.
  void Reset();

  // What control functions read.
  std::u16string_view Sequence() const { return {sequence_, length_}; }
  int32_t ParameterCount() const { return parameterCount_; }
  std::span<const SequenceParam> Parameters() const { return {parameters_, static_cast<size_t>(parameterCount_)}; }
  // The values of the number parameters among them, in order (0 for an
  // empty one).
  std::span<const uint16_t> Numbers() const { return {numbers_, static_cast<size_t>(numberCount_)}; }

 private:
  static constexpr int32_t kNoParameter = 0;
  static constexpr int32_t kInText = 1;
  static constexpr int32_t kInNumber = 2;

  // The index serves while it matches empty numbers as the collector does.
  void ChooseIndex();
  void GoTo(uint32_t list) {
    list_ = list;
    row_ = index_ && list < ql::kSeqHandlerBase ? index_->Row(list) : SequenceIndex::kNoRow;
  }
  // Feed's loop, with or without the filter's table.
  template <bool kFiltered>
  size_t FeedBytes(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes);
  // The moves of the row's list in the state.
  const uint32_t* MovesOf(uint32_t row, int32_t subState) const;
  void Classify(char16_t c);
  // Classify by the index's move alone; false (nothing done) when the move
  // needs the list walked.
  bool ClassifyIndexed(char16_t c);
  // Walks the current list; answers the matched entry's kind, or -1.
  int32_t Advance(char16_t c);
  // The current list's first entry that the character matches, or null.
  const SequenceEntry* FindMatch(char16_t c) const;
  // Any-character entries match every character in the root check; in
  // sequence modes 4 and 5 not an unprintable control otherwise.
  bool Matches(const SequenceEntry& entry, char16_t c, bool forRoot) const;
  const SequenceEntry* FindLiteral(uint32_t listIndex, char16_t c) const;
  bool IsUnprintableControl(char16_t c) const;
  void BuildTerminators();
  bool IsTerminator(char16_t c) const;
  void BeginParameter(uint16_t kind);
  void CloseNumber();
  void CloseText();
  void PushCharacter(char16_t c);
  void RecordEmptyNumber();

  std::span<const SequenceEntry> entries_;
  const ql::PrintableTable* printable_ = nullptr;
  const SequenceIndex* table_ = nullptr;  // the table's index
  const SequenceIndex* index_ = nullptr;  // the one used: null when it does not serve
  const uint32_t* moves_ = nullptr;       // its move table
  int32_t mode_ = 0;
  bool allowEmpty_ = false;

  uint32_t list_ = 0;
  uint32_t row_ = SequenceIndex::kNoRow;  // the list's row in the index
  uint32_t previous_ = 0;
  int32_t subState_ = kNoParameter;
  uint32_t accumulator_ = 0;

  char16_t sequence_[kSequenceCapacity];
  size_t length_ = 0;
  char16_t text_[kTextCapacity];
  size_t textCount_ = 0;
  size_t textStart_ = 0;
  char16_t terminators_[kTerminatorCapacity];
  size_t terminatorCount_ = 0;
  // One spare beyond the last: Feed's parameters past the limit land there.
  SequenceParam parameters_[kMaxParameters + 1];
  int32_t parameterCount_ = 0;
  uint16_t numbers_[kMaxParameters + 1];
  int32_t numberCount_ = 0;
};
