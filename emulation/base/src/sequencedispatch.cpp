// Control sequences: matching against the module's tables, what a sequence
// that does not fit does in each sequence mode, and the dispatch of complete
// sequences to the emulation's control functions.
#include <algorithm>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"

namespace ql {

using ql::kSeqHandlerBase;
using ql::kSeqNoContinuation;

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x80 && c <= 0x9F); }

}  // namespace

void EmulSession::InitCollector() {
  SetSequenceMode(kSequenceModeShowCharacter);
  currentTable_ = 0;
  const auto& tables = module_.Tables().Sequences();
  if (tables.empty()) {
    collector_.SetTable({}, nullptr);
    currentPrintable_ = nullptr;
  } else {
    collector_.SetTable(tables[0].entries, &printable_[0], &tables[0].index);
    currentPrintable_ = &printable_[0];
  }
  RefreshRunBytes();
}

int32_t EmulSession::SelectSequenceTable(int32_t table) {
  const auto& tables = module_.Tables().Sequences();
  if (table < 0 || static_cast<size_t>(table) >= tables.size()) return 0;
  currentTable_ = table;
  currentPrintable_ = &printable_[table];
  collector_.SetTable(tables[table].entries, &printable_[table], &tables[table].index);
  RefreshRunBytes();
  return 1;
}

const ql::PrintableTable* EmulSession::PrintableTable(int32_t table) const {
  if (table < 0 || static_cast<size_t>(table) >= printable_.size()) return nullptr;
  return &printable_[table];
}

void EmulSession::SetPrintableRange(int32_t table, int32_t first, int32_t last, uint8_t value) {
  if (table < 0 || static_cast<size_t>(table) >= printable_.size()) return;
  for (int32_t c = std::max(first, 0); c <= std::min(last, 255); ++c) printable_[table][c] = value;
  RefreshPrintable(table);
}

void EmulSession::SetPrintableOverSequences(int32_t table, int32_t first, int32_t last, bool shown) {
  if (table < 0 || static_cast<size_t>(table) >= overSequences_.size()) return;
  for (int32_t c = std::max(first, 0); c <= std::min(last, 255); ++c) overSequences_[table][c] = shown ? 1 : 0;
  RefreshPrintable(table);
}

void EmulSession::RefreshPrintable(int32_t table) {
  if (table < 0 || static_cast<size_t>(table) >= printable_.size()) return;
  for (const SequenceEntry& entry : ql::SequenceList(module_.Tables().Sequences()[table].entries, 0)) {
    const uint8_t c = entry.character & 0xFF;
    if (entry.Kind() == ql::kSeqLiteral && !overSequences_[table][c]) printable_[table][c] = 0;
  }
  RefreshRunBytes();
}

void EmulSession::SetUnmatchedSequenceHandler(int32_t table, UnmatchedSequenceHandler handler) {
  if (table >= 0 && static_cast<size_t>(table) < unmatchedHandlers_.size()) unmatchedHandlers_[table] = handler;
}

// One character of a sequence: the collector's step, then what the end of
// the sequence, if it came, calls for.
void EmulSession::CollectSequence(char16_t c) {
  collector_.Step(c);
  EndStep(c);
}

// What follows the step of a character that ended the sequence: a complete
// one calls its control function, a broken one goes as the sequence mode
// says.
void EmulSession::EndSequence(char16_t c) {
  const uint32_t list = collector_.ListIndex();
  if (list == kSeqNoContinuation) {
    if (!collector_.Overlong()) HandleBrokenSequence(c);
  } else {
    CallHandler(static_cast<uint16_t>(list - kSeqHandlerBase));
  }
  if (collector_.ListIndex() >= kSeqHandlerBase) collector_.Reset();
}

// The character did not fit the sequence; the sequence mode decides.
void EmulSession::HandleBrokenSequence(char16_t c) {
  const bool started = !collector_.Sequence().empty();
  switch (collector_.Mode()) {
    case kSequenceModeShowSequence:
      collector_.Append(c);
      UnmatchedSequence(collector_.Sequence().data(), collector_.Sequence().size());
      break;
    case kSequenceModeDrop:
      break;
    case kSequenceModeRestart:
      if (!started) break;
      // A handler of the table hears of the sequence dropped, with the
      // character that broke it; that character is read again from the
      // root.
      if (UnmatchedHandler()) {
        collector_.Append(c);
        UnmatchedSequence(collector_.Sequence().data(), collector_.Sequence().size());
      }
      QueueInputChar(c);
      break;
    case kSequenceModeControlsAct:
    case kSequenceModeControlsSkip: {
      // ESC and CSI begin the next sequence.
      const ql::PrintableTable* table = PrintableTable(currentTable_);
      if (!IsControl(c) || (table && (*table)[c])) break;
      if (c == kEsc || c == kCsi) {
        if (started) QueueInputChar(c);
        break;
      }
      const SequenceCollector::RootMatch match = collector_.MatchRootControl(c);
      const bool acts = collector_.Mode() == kSequenceModeControlsAct;
      if (acts && match.literal && match.next >= kSeqHandlerBase && match.next != kSeqNoContinuation)
        CallHandler(static_cast<uint16_t>(match.next - kSeqHandlerBase));
      collector_.ReturnToPrevious();
      break;
    }
    default:  // kSequenceModeShowCharacter, and any other
      UnmatchedSequence(&c, 1);
      break;
  }
}

EmulSession::UnmatchedSequenceHandler EmulSession::UnmatchedHandler() const {
  return static_cast<size_t>(currentTable_) < unmatchedHandlers_.size() ? unmatchedHandlers_[currentTable_] : nullptr;
}

void EmulSession::UnmatchedSequence(const char16_t* characters, size_t count) {
  count = std::min(count, unmatchedCopy_.size() - 1);
  std::copy_n(characters, count, unmatchedCopy_.begin());
  unmatchedCopy_[count] = 0;
  const UnmatchedSequenceHandler handler = UnmatchedHandler();
  if (handler) {
    if (count >= 1) handler(*this, unmatchedCopy_.data(), static_cast<int32_t>(count));
    return;
  }
  if (descriptor_.EmSwitchWriteText && emulation_)
    emulation_->WriteText(unmatchedCopy_.data(), static_cast<int32_t>(count));
}

void EmulSession::CallHookedHandler(uint16_t handler) {
  if (beforeDispatchHook_) beforeDispatchHook_(*this, handler);
  if (emulation_ && handler < dispatch_.size()) dispatch_[handler](*emulation_, collector_.Parameters());
  if (afterDispatchHook_) afterDispatchHook_(*this);
}

}  // namespace ql
