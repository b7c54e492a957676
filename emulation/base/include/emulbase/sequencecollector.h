// Collects the characters of a control sequence against a compiled table:
// walks its lists, gathers numeric, text and character parameters, and tells
// when the sequence is complete or does not fit. Works in place, without
// allocating; the session decides what a complete or broken sequence does.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "emulbase/controlparameters.h"
#include "emulbase/sequenceindex.h"
#include "emulbase/sequencetable.h"

namespace ql {

// The sequence modes (the module's setting "EmErrorMode"): what a character
// that does not fit the sequence being collected does.
// The character alone is shown; the collected ones are dropped.
inline constexpr int32_t kSequenceModeShowCharacter = 0;
// The sequence with the character is shown as it came.
inline constexpr int32_t kSequenceModeShowSequence = 1;
// The sequence and the character are dropped.
inline constexpr int32_t kSequenceModeDrop = 2;
// The character starts again from the root; the sequence is dropped (and
// told to the table's unmatched-sequence handler, when it has one).
inline constexpr int32_t kSequenceModeRestart = 3;
// A control inside the sequence acts, and the sequence goes on.
inline constexpr int32_t kSequenceModeControlsAct = 4;
// A control inside the sequence is passed over, and the sequence goes on.
inline constexpr int32_t kSequenceModeControlsSkip = 5;

class SequenceCollector {
 public:
  static constexpr size_t kSequenceCapacity = 300;   // 299 kept, then a zero
  static constexpr size_t kTextCapacity = 512;       // 511 kept
  static constexpr size_t kTerminatorCapacity = 50;  // 49 kept
  static constexpr int32_t kMaxParameters = ControlParameters::kMaxNumbers;
  // Characters a text parameter (the string of an OSC, DCS, APC or PM) may
  // run to. A longer one is dropped with its sequence, and what follows is
  // read afresh, so that a string the host never ends cannot swallow the
  // rest of the session.
  static constexpr size_t kControlStringLimit = 64 * 1024;

  SequenceCollector();
  SequenceCollector(const SequenceCollector&) = delete;
  SequenceCollector& operator=(const SequenceCollector&) = delete;

  // The table walked, its printable characters and, when it has one, its
  // index; resets the collector.
  void SetTable(std::span<const SequenceEntry> entries, const ql::PrintableTable* printable,
                const SequenceIndex* index = nullptr);
  void SetMode(int32_t mode) {
    mode_ = mode;
    const bool held = mode == kSequenceModeControlsAct || mode == kSequenceModeControlsSkip;
    if (held == controlsHeld_) return;
    controlsHeld_ = held;
    RefreshPlainTakes();
  }
  int32_t Mode() const { return mode_; }
  void SetAllowEmptyParameters(bool allow) {
    allowEmpty_ = allow;
    ChooseIndex();
  }

  // Takes the bytes in turn while the sequence goes on: each extends a
  // text or number parameter or moves to the next list, and is kept in the
  // collected sequence unless it breaks the sequence. Stops after a byte
  // that ends the sequence (ListIndex() is then kSeqHandlerBase + handler,
  // kSeqNoContinuation, or 0 for a table that leads back to the root) or
  // before one that `passes`, when not null, does not mark. Answers the
  // bytes taken.
  size_t Feed(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes);
  // A whole sequence of the form the index's shapes tell (ESC [, a private
  // marker, numbers of digits separated by ";", a final character) at the
  // start of the bytes, with no sequence begun and TakesShaped true of the
  // filter Feed would be given: answers the bytes taken, or 0 with nothing
  // changed for any other bytes, which Feed then takes. The caller calls
  // the sequence's handler at once, with TakenParameters(), and then
  // EndTaken(). Meanwhile the collector shows the sequence as Feed would
  // leave it (its list, collected characters and parameters); the walk's
  // own counts stay as reset, and the record alone holds the parameters.
  size_t TakeShaped(const uint8_t* bytes, size_t count) {
    if (state_.list != 0 || state_.length != 0 || count < 3 || !StartsControlSequence(bytes)) return 0;
    return FeedShaped(bytes, count);
  }
  // A whole plain sequence (literals, intermediates, numbers and character
  // parameters, each step a plain move of the index: a control of one
  // byte, HT or VT with its column or row, ESC Y with its row and column)
  // at the start of the bytes with no sequence begun, taken as TakeShaped
  // takes a sequence: the caller calls its handler at once, with
  // TakenParameters(), and then EndTaken(). The first byte is taken as one
  // that `passes`, Feed's filter, passed (by its table or the emulation's
  // FilterChar); the others are checked. Answers the bytes taken, which Feed
  // would take to the same handler with the same record, or 0 with nothing
  // changed for any other bytes, which Feed then takes. At least one byte
  // is given. A control alone, the commonest, is taken here; any other
  // plain sequence by TakeLongerPlain.
  size_t TakePlain(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes) {
    if (state_.list != 0 || state_.length != 0) return 0;
    const uint32_t first = plainRoot_[bytes[0]];
    if ((first & ~SequenceIndex::kPlainNext) == (SequenceIndex::kPlainValid | SequenceIndex::kPlainComplete)) {
      sequence_[0] = bytes[0];
      return TakenShortForm(first, 1, 0);
    }
    if (!(first & SequenceIndex::kPlainValid)) return 0;
    return TakeLongerPlain(bytes, count, passes, first);
  }
  // Whether TakeShaped may be given bytes that Feed is given with `passes`:
  // the filter is the one noted and passes every character such a
  // sequence holds, and the index has shapes, some with numbers (a table
  // whose shapes hold none leaves ESC [ and a final to TakePlain).
  bool TakesShaped(const ql::PrintableTable* passes) const { return passes == shapedPasses_; }
  // The parameters of the sequence TakeShaped or TakePlain took, as
  // Parameters() reads them, without reading them again.
  const ControlParameters& TakenParameters() const { return record_; }
  // After the handler of a sequence TakeShaped or TakePlain took: the root
  // again, as Reset leaves it, unless the handler reset or began a sequence
  // itself.
  void EndTaken() {
    if (state_.list < ql::kSeqHandlerBase) return;
    state_.list = 0;
    state_.length = 0;
    state_.subState = kNoParameter;
    record_.privateMarker = 0;
    record_.intermediateCount = 0;
    sequence_[0] = 0;
  }
  // The filter Feed is given from now on (null for none), whose entries
  // must be told again here after they change: when it passes every
  // character a plain sequence can hold, the one-pass walk of such a
  // sequence need not look each character up in it.
  void NoteFilter(const ql::PrintableTable* passes);
  // The one-character case of Feed, for any character.
  void Step(char16_t c);
  uint32_t ListIndex() const { return state_.list; }
  bool Collecting() const { return state_.list != 0; }
  // The sequence ended (ListIndex() is kSeqNoContinuation) because its text
  // ran past kControlStringLimit: it is dropped, not shown.
  bool Overlong() const { return overlong_; }
  // Appends to the collected sequence while fewer than 299 are held.
  void Append(char16_t c) {
    if (state_.length >= kSequenceCapacity - 1) return;
    sequence_[state_.length++] = c;
    sequence_[state_.length] = 0;
  }
  // Continues with the list before the last step, as if the character had
  // not come.
  void ReturnToPrevious() { GoTo(state_.previous); }

  // The root list's answer to a control: the next of its first matching
  // entry (kSeqNoContinuation when none) and whether that entry is literal.
  struct RootMatch {
    uint32_t next;
    bool literal;
  };
  RootMatch MatchRootControl(char16_t c) const;

  // No sequence begun: root list, no parameters, nothing collected.
  void Reset();

  // The characters collected so far.
  std::u16string_view Sequence() const { return {sequence_, state_.length}; }
  // What control functions read: the parameters collected so far, in the
  // record kept up to date as it is read.
  const ControlParameters& Parameters() const { return state_.subState == kTaken ? record_ : WalkedParameters(); }
  // Parameters() of a sequence the walk collected (by Feed or Step), which
  // TakeShaped did not take.
  const ControlParameters& WalkedParameters() const {
    record_.count = state_.numberCount;
    record_.given = state_.given;
    record_.joined = state_.joined;
    record_.records = {parameters_, static_cast<size_t>(state_.parameterCount)};
    record_.sequence = Sequence();
    return record_;
  }

 private:
  static constexpr int32_t kNoParameter = 0;
  static constexpr int32_t kInText = 1;
  static constexpr int32_t kInNumber = 2;
  // A sequence TakeShaped took, whose parameters only the record holds.
  static constexpr int32_t kTaken = 3;

  // Where the walk stands and the counts of what it gathered. Feed works on
  // a copy in locals and stores it back around the walk of a list and at
  // its end. `given` and `joined`, side by side in the record, stand apart
  // here: stored one at a time at the end of a plain sequence, they would
  // otherwise be copied into the record as one word straight after, a load
  // that waits for both stores to finish.
  struct State {
    uint32_t list = 0;
    uint32_t length = 0;  // of the collected sequence
    uint32_t row = SequenceIndex::kNoRow;  // the list's row in the index
    uint32_t previous = 0;
    uint32_t accumulator = 0;
    int32_t subState = kNoParameter;
    int32_t parameterCount = 0;
    uint32_t joined = 0;  // bit i: number i came after a ":"
    int32_t numberCount = 0;
    uint32_t given = 0;  // bit i: number i had digits
  };

  // The index serves while it matches empty numbers as the collector does.
  void ChooseIndex();
  void GoTo(uint32_t list) {
    state_.list = list;
    state_.row = index_ && list < ql::kSeqHandlerBase ? index_->Row(list) : SequenceIndex::kNoRow;
  }
  // TakePlain's pass: literals, intermediates, numbers and character
  // parameters, each step a plain move of the index, complete within the
  // bytes and within kPlainLimit of them. The parameters and the collected
  // characters are stored once at its end, as TakeShaped stores a
  // sequence. Answers the bytes taken; 0, with nothing changed, when the
  // bytes are of any other kind.
  static constexpr size_t kPlainLimit = 64;
  template <bool kFiltered>
  size_t FeedPlain(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes);
  // The longest sequence of literals and character parameters TakePlain
  // reads before FeedPlain.
  static constexpr size_t kShortLimit = 16;
  // TakeShaped's reading of the bytes, of which it reads no more than
  // kShapedLimit: longer sequences are left to TakePlain.
  static constexpr size_t kShapedLimit = 32;
  size_t FeedShaped(const uint8_t* bytes, size_t count);
  // The first two bytes are ESC [, read in one load.
  static bool StartsControlSequence(const uint8_t* bytes) {
    uint16_t introducer;
    std::memcpy(&introducer, bytes, sizeof introducer);
    return introducer == (std::endian::native == std::endian::little ? 0x5B1B : 0x1B5B);
  }
  // Whether the filter passes every character marked in `characters`.
  static bool PassesAll(const ql::PrintableTable& passes, const std::array<uint8_t, 256>& characters);
  // C0 and C1 controls, which an any-character entry may refuse by the
  // mode; the walk decides those.
  static bool IsControlByte(uint8_t c) { return c < 0x20 || (c >= 0x80 && c <= 0x9F); }
  // TakePlain's end for the forms of literals and character parameters:
  // answers `length`.
  size_t TakenShortForm(uint32_t plain, size_t length, size_t parameters) {
    sequence_[length] = 0;
    state_.list = ql::kSeqHandlerBase + (plain & SequenceIndex::kPlainNext);
    state_.length = static_cast<uint32_t>(length);
    state_.subState = kTaken;
    record_.count = 0;
    record_.given = 0;
    record_.joined = 0;
    record_.records = {parameters_, parameters};
    record_.sequence = {sequence_, length};
    record_.privateMarker = 0;
    return length;
  }
  // TakePlain past a first byte whose plain move `first` goes on.
  size_t TakeLongerPlain(const uint8_t* bytes, size_t count, const ql::PrintableTable* passes, uint32_t first);
  // Recomputes plainTakes_.
  void RefreshPlainTakes();
  // The first `length` bytes as the collected sequence (kPlainLimit at
  // most); `readable` bytes may be read.
  void WidenSequence(const uint8_t* bytes, size_t length, size_t readable);
  // Feed's loop, over bytes or characters, with or without the filter's
  // table.
  template <typename Unit, bool kFiltered>
  size_t FeedUnits(const Unit* units, size_t count, const ql::PrintableTable* passes);
  // The moves of the row's list in the state.
  const uint32_t* MovesOf(uint32_t row, int32_t subState) const;
  // A character of a text, or one the index does not decide: the text
  // takes it, or the walk of the list classifies it.
  void Walk(char16_t c);
  // Walks the current list; answers the matched entry's kind, or -1.
  int32_t Advance(char16_t c);
  // The current list's first entry that the character matches, or null.
  const SequenceEntry* FindMatch(char16_t c) const;
  // Any-character entries match every character in the root check; in
  // the modes where controls act or are passed over not an unprintable
  // control otherwise.
  bool Matches(const SequenceEntry& entry, char16_t c, bool forRoot) const;
  bool IsUnprintableControl(char16_t c) const;
  void BuildTerminators();
  bool IsTerminator(char16_t c) const;
  void StoreText(char16_t c) {
    if (textCount_ < kTextCapacity - 1) text_[textCount_++] = c;
  }
  // A character into the collected sequence.
  void Keep(State& state, char16_t c);
  // A literal character matched: the private marker or an intermediate
  // when it is one.
  void NoteLiteral(const State& state, char16_t c);
  // The parameter records. Past the 20th a record lands in the spare slot
  // and the count stays, so the sequence still matches.
  void BeginNumber(State& state, char16_t digit);
  // The number about to begin comes after a ":".
  void NoteJoined(State& state) const;
  void CloseNumber(State& state);
  void RecordEmptyNumber(State& state);
  void BeginText(State& state);
  // What a text left behind, cleared by Reset.
  void ClearText();
  void CloseText(State& state);
  void PushCharacter(State& state, char16_t c);

  std::span<const SequenceEntry> entries_;
  const ql::PrintableTable* printable_ = nullptr;
  const SequenceIndex* table_ = nullptr;  // the table's index
  const SequenceIndex* index_ = nullptr;  // the one used: null when it does not serve
  const uint32_t* moves_ = nullptr;       // its move table
  const uint32_t* plainMoves_ = nullptr;  // and its plain moves
  const uint32_t* shapes_ = nullptr;      // and its shapes, when some hold numbers
  // The filter last noted, when it passes every character of a plain
  // sequence; else null.
  const ql::PrintableTable* plainPasses_ = nullptr;
  // The filter (or null for none) with which TakeShaped may take a
  // sequence: the one noted when it passes every character of a plain
  // sequence and the index has shapes; else one no caller gives.
  const ql::PrintableTable* shapedPasses_ = &kNoShapes;
  static constexpr ql::PrintableTable kNoShapes{};
  const ql::PrintableTable* notedFilter_ = nullptr;
  // The filter noted, when it holds back one of the index's checked
  // characters (the plain walk without the filter's table then checks
  // those); else null.
  const ql::PrintableTable* filterHolds_ = nullptr;
  uint32_t rootRow_ = SequenceIndex::kNoRow;  // the root list's row in it
  // The root list's plain moves; without an index, a row of none.
  const uint32_t* plainRoot_ = kNoPlainMoves.data();
  static constexpr std::array<uint32_t, 256> kNoPlainMoves{};
  int32_t mode_ = kSequenceModeShowCharacter;
  // The mode is one where controls act or are passed over.
  bool controlsHeld_ = false;
  // By character, what TakeLongerPlain's steps may take with the filter
  // noted: a literal, a character parameter, an intermediate (the checks
  // of the filter, of a held control and of the index's checked
  // characters in one). Refreshed by RefreshPlainTakes whenever the
  // filter noted, the index or the mode changes what they allow.
  static constexpr uint8_t kTakesLiteral = 1;
  static constexpr uint8_t kTakesAny = 2;
  static constexpr uint8_t kTakesIntermediate = 4;
  std::array<uint8_t, 256> plainTakes_{};
  bool allowEmpty_ = false;

  State state_;
  char16_t sequence_[kSequenceCapacity];
  char16_t text_[kTextCapacity];
  size_t textCount_ = 0;
  size_t textStart_ = 0;
  size_t textRun_ = 0;  // characters of the text being collected
  bool overlong_ = false;
  // A text was begun since the last reset: its store, run and terminators
  // are to be cleared.
  bool textBegun_ = false;
  char16_t terminators_[kTerminatorCapacity];
  size_t terminatorCount_ = 0;
  SequenceParam parameters_[kMaxParameters + 1];
  // The number values, marker and intermediates as collected; the counts
  // and views are filled in when it is read.
  mutable ControlParameters record_;
};

}  // namespace ql
