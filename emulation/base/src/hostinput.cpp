// Host data into the parser: where characters come from, the printable runs
// and the hooks around them.
#include <algorithm>

#include "api/eventflags.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "text/vectorbytes.h"
#include "utf8decoder.h"

namespace ql {

namespace {

constexpr char16_t kNoInput = 0xFFFF;

}  // namespace

int32_t EmulSession::DisplayString(const uint8_t* data, uint32_t length, uint64_t extra) {
  if (deferredDataHook_ && !outputPending_) {
    const DeferredDataHook hook = deferredDataHook_;
    deferredDataHook_ = nullptr;
    hook(*this, data, length, extra);
    UpdatePollEvent();
  }
  if (deferredHook_) {
    const DeferredHook hook = deferredHook_;
    deferredHook_ = nullptr;
    hook(*this);
    UpdatePollEvent();
  }
  if (!data) length = 0;
  hostData_ = data;
  hostRemaining_ = length;

  ++hostDataDepth_;
  for (;;) {
    if (HostBytesOnly()) {
      if (hostRemaining_ == 0) break;
      if (TakeHostBytes()) continue;
    }
    const uint16_t c = NextInputChar();
    if (c == kNoInput) break;
    TakeChar(c);
  }
  if (runLength_ > 0) FlushRun();
  --hostDataDepth_;
  if (emulation_) emulation_->EndOfHostData();
  return static_cast<int32_t>(length - hostRemaining_);
}

// As many host bytes as go on together without the per-character steps:
// runs of text and the control sequences between them, up to the end of
// the last one; a byte the emulation's filter must see goes through
// TakeChar on the way. Leaves the next byte to the loop of characters
// (answering false when it took none) when it is a UTF-8 byte, or when it
// is printable but no run byte.
bool EmulSession::TakeHostBytes() {
  if (filterSeesAll_) return false;
  const ql::PrintableTable* passes = hostPasses_;
  const uint32_t changes = inputChanges_;
  const bool shapes = collector_.TakesShaped(passes);
  // The bytes of a sequence the collector took whole, past, and its
  // control function called.
  const auto handleTaken = [this](size_t taken) {
    hostData_ += taken;
    hostRemaining_ -= static_cast<uint32_t>(taken);
    inputKind_ = kInputFromHost;
    CallTakenHandler();
  };
  bool took = false;
  for (;;) {
    if (!collector_.Collecting()) {
      const uint8_t c = *hostData_;
      if (runBytes_[c]) {
        // A run of text, and on with what follows it.
        if (!TakeTextRun()) return took;
        took = true;
        if (hostRemaining_ == 0 || inputChanges_ != changes) return true;
        continue;
      }
      if (!sequenceBytes_[c]) {
        // A byte the emulation's filter must see (as an ESC before its
        // sequence) is taken as the loop of characters would take it,
        // and on with the bytes after it while nothing but the host
        // supplies them.
        if (!passes || (*passes)[c]) return took;
        ++hostData_;
        --hostRemaining_;
        inputKind_ = kInputFromHost;
        TakeChar(c);
        took = true;
        if (hostRemaining_ == 0 || inputChanges_ != changes || !HostBytesOnly()) return true;
        continue;
      }
      if (runLength_ > 0) FlushRun();
      // Control sequences of the common form, read and handled at once,
      // one straight after another: while nothing changed, the ESC that
      // begins the next still begins a sequence and no run is held.
      if (shapes && c == kEsc) {
        bool handled = false;
        size_t shaped;
        while ((shaped = collector_.TakeShaped(hostData_, hostRemaining_)) > 0) {
          handleTaken(shaped);
          handled = true;
          if (hostRemaining_ == 0 || inputChanges_ != changes) return true;
          if (*hostData_ != kEsc) break;
        }
        if (handled) {
          took = true;
          continue;
        }
      }
      // Any other plain sequence (a control alone, ESC Y with its row and
      // column), handled at once in the same way.
      if (const size_t taken = collector_.TakePlain(hostData_, hostRemaining_, passes); taken > 0) {
        handleTaken(taken);
        took = true;
        if (hostRemaining_ == 0 || inputChanges_ != changes) return true;
        continue;
      }
    }
    // The rest, or a sequence begun, a character at a time.
    const size_t taken = collector_.Feed(hostData_, hostRemaining_, passes);
    if (taken == 0) return took;
    hostData_ += taken;
    hostRemaining_ -= static_cast<uint32_t>(taken);
    inputKind_ = kInputFromHost;
    EndStep(hostData_[-1]);
    took = true;
    // The next sequence straight on, unless the control function changed
    // where characters come from or what filters them.
    if (hostRemaining_ == 0 || inputChanges_ != changes) return true;
  }
}

// The run bytes that follow, up to the first other one or a full run
// buffer.
bool EmulSession::TakeTextRun() {
  // Under UTF-8 only the bytes below 0x80 with no sequence begun, which
  // decode to themselves, go in a run.
  if (utf8Input_ && !utf8_->Idle()) return false;
  if (runLength_ > 0 && runKind_ != kInputFromHost) FlushRun();
  runKind_ = kInputFromHost;
  const uint8_t* p = hostData_;
  const uint32_t limit = runCapacity_ - 1;
  // The run stops at the end of the data or of the buffer, whichever first.
  const uint8_t* const end = p + std::min(hostRemaining_, limit - std::min(runLength_, limit));
  char16_t* out = run_ + runLength_;
  if (asciiRuns_) p = vectors::TakePrintableAscii(p, end, out);
  const uint8_t* const printable = asciiRuns_ ? p : hostData_;
  while (p < end && runBytes_[*p]) *out++ = *p++;
  const auto taken = static_cast<uint32_t>(p - hostData_);
  if (taken == 0) return false;
  runOutsideAscii_ |= p != printable;
  hostData_ = p;
  hostRemaining_ -= taken;
  runLength_ += taken;
  inputKind_ = kInputFromHost;
  if (runLength_ >= limit) FlushRun();
  return true;
}

// One character from wherever it came, through the emulation's filter and
// the next-character hook to the run or the collector.
void EmulSession::TakeChar(uint16_t c) {
  const uint32_t changes = inputChanges_;
  if (descriptor_.EmSwitchFilterChar && emulation_ && !(c < 256 && filterPasses_ && (*filterPasses_)[c])) {
    const int32_t filtered = emulation_->FilterChar(static_cast<char16_t>(c), inputKind_);
    if (filtered == -1 || filtered == kNoInput) return;
    c = static_cast<uint16_t>(filtered);
  }
  if (c == kNoInput) return;
  if (nextCharHook_) {
    const NextCharHook hook = nextCharHook_;
    nextCharHook_ = nullptr;
    ++inputChanges_;
    hook(*this, static_cast<uint8_t>(c));
    return;
  }
  if (!collector_.Collecting() && IsPrintable(c)) {
    if (utf8Input_ && c <= 0xFF) {
      const ql::Utf8Decoder::Units units = utf8_->Decode(static_cast<uint8_t>(c));
      if (units.first != kNoInput) AppendToRun(units.first);
      if (units.second != kNoInput) AppendToRun(units.second);
    } else {
      AppendToRun(static_cast<char16_t>(c));
    }
    return;
  }
  if (runLength_ > 0) FlushRun();
  // The host byte just read, which the filter passed as it came and which
  // begins a sequence, with host bytes after it that go on to the collector
  // as they are: a plain sequence it begins is taken whole, as
  // TakeHostBytes takes one (an ESC the filter sees before its sequence).
  if (inputKind_ == kInputFromHost && !collector_.Collecting() && hostData_[-1] == c &&
      inputChanges_ == changes && HostBytesOnly() && !filterSeesAll_) {
    if (const size_t taken = collector_.TakePlain(hostData_ - 1, hostRemaining_ + 1, hostPasses_); taken > 0) {
      hostData_ += taken - 1;
      hostRemaining_ -= static_cast<uint32_t>(taken - 1);
      CallTakenHandler();
      return;
    }
  }
  CollectSequence(static_cast<char16_t>(c));
}

void EmulSession::RefreshRunBytes() {
  ++inputChanges_;
  const bool filtering = descriptor_.EmSwitchFilterChar && emulation_;
  hostPasses_ = filtering ? filterPasses_ : nullptr;
  filterSeesAll_ = filtering && !filterPasses_;
  const unsigned bound = utf8Input_ ? 0x80 : 0x100;
  for (unsigned c = 0; c < runBytes_.size(); ++c)
    runBytes_[c] = currentPrintable_ && (*currentPrintable_)[c] && c < bound &&
                   (!filtering || (filterPasses_ && (*filterPasses_)[c]));
  asciiRuns_ = std::all_of(runBytes_.begin() + 0x20, runBytes_.begin() + 0x7F, [](uint8_t run) { return run != 0; });
  for (unsigned c = 0; c < sequenceBytes_.size(); ++c)
    sequenceBytes_[c] = !runBytes_[c] && (!hostPasses_ || (*hostPasses_)[c]) && !IsPrintable(static_cast<char16_t>(c));
  collector_.NoteFilter(hostPasses_);
}

uint16_t EmulSession::NextInputChar() {
  if (inputSourceHook_) {
    const uint16_t c = inputSourceHook_(*this);
    if (c != kNoInput) {
      inputKind_ = kInputFromHook;
      return c;
    }
  }
  if (!QueueEmpty()) {
    const char16_t c = queue_[queueRead_];
    queueRead_ = (queueRead_ + 1) % kInputQueueUnits;
    inputKind_ = kInputFromQueue;
    UpdatePollEvent();
    return c;
  }
  if (hostInput_ && hostRemaining_ > 0) {
    --hostRemaining_;
    inputKind_ = kInputFromHost;
    return *hostData_++;
  }
  return kNoInput;
}

// The emulation reads the run's source as the input kind while it writes
// the run.
void EmulSession::FlushRun() {
  run_[runLength_] = 0;
  const int32_t count = static_cast<int32_t>(runLength_);
  const bool printable = !runOutsideAscii_;
  runLength_ = 0;
  runOutsideAscii_ = false;
  if (!descriptor_.EmSwitchWriteText || !emulation_) return;
  const int32_t kind = inputKind_;
  inputKind_ = runKind_;
  asciiRun_ = printable ? run_ : nullptr;
  asciiRunLength_ = count;
  emulation_->WriteText(run_, count);
  asciiRun_ = nullptr;
  inputKind_ = kind;
}

void EmulSession::SetTextBuffer(char16_t* buffer, uint32_t capacity) {
  if (buffer && capacity >= 2) {
    run_ = buffer;
    runCapacity_ = capacity;
  } else {
    run_ = ownRun_.data();
    runCapacity_ = kTextRunUnits;
  }
  runLength_ = 0;
  runOutsideAscii_ = false;
}

void EmulSession::SetDeferredDataHook(DeferredDataHook hook) {
  deferredDataHook_ = hook;
  UpdatePollEvent();
}

void EmulSession::SetDeferredHook(DeferredHook hook) {
  deferredHook_ = hook;
  UpdatePollEvent();
}

void EmulSession::SetInputSourceHook(InputSourceHook hook) {
  inputSourceHook_ = hook;
  ++inputChanges_;
  UpdatePollEvent();
}

int32_t EmulSession::QueueInputChar(char16_t character) {
  const uint32_t next = (queueWrite_ + 1) % kInputQueueUnits;
  if (next == queueRead_) {
    module_.TraceLog()->Print(2, kTraceGroupErrors, u"input queue full: character 0x%04x dropped", character);
    return TE_FAIL;
  }
  queue_[queueWrite_] = character;
  queueWrite_ = next;
  ++inputChanges_;
  UpdatePollEvent();
  return TE_OK;
}

void EmulSession::TakeQueuedInput() {
  while (!QueueEmpty()) {
    const char16_t c = queue_[queueRead_];
    queueRead_ = (queueRead_ + 1) % kInputQueueUnits;
    inputKind_ = kInputFromQueue;
    TakeChar(c);
  }
  UpdatePollEvent();
  if (runLength_ > 0) FlushRun();
}

// While characters wait or a deferred hook or input source is installed, the
// kernel calls EmDisplayStr on its polls even when the host is silent.
void EmulSession::UpdatePollEvent() {
  const bool wanted = !QueueEmpty() || inputSourceHook_ || deferredDataHook_ || deferredHook_;
  if (wanted == pollEvent_) return;
  pollEvent_ = wanted;
  kernel_->Call(kernel_->ExpEventEnable, 0, kEventFlagEmptyDelivery, wanted ? 1 : 0);
}

void EmulSession::ResetParser() {
  toHost_.Clear();
  hostInput_ = 1;
  xoffSent_ = false;
  outputPending_ = false;
  typedTextWaiting_ = false;
  queueRead_ = queueWrite_ = 0;
  messageText_.clear();
  deferredDataHook_ = nullptr;
  deferredHook_ = nullptr;
  nextCharHook_ = nullptr;
  inputSourceHook_ = nullptr;
  beforeDispatchHook_ = nullptr;
  afterDispatchHook_ = nullptr;
  RefreshDispatch();
  messageHook_ = nullptr;
  filterPasses_ = nullptr;
  utf8_->Reset();
  RefreshRunBytes();
  UpdatePollEvent();
}

}  // namespace ql
