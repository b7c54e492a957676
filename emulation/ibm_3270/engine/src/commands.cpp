/*
 * Carries out the command byte of a 3270 record and the write control character after it, choosing
 * the parser state that reads what comes next. An erasing write only notes the erase in
 * ProcessCommand; ProcessWcc performs it before it acts on the other control bits. Actions put off
 * until later are done by ApplyPendingWccActions.
 */
#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// Print line lengths of the WCC's print format bits.
constexpr int32_t kPrintFormats[] = {kNoLineLength, 40, 64, 80};

}  // namespace

bool Engine::ProcessCommand(uint8_t command, bool firstOfRecord) {
  // A clear left over from earlier runs before the new command, so that the command finds an empty
  // partition.
  if (clearBeforeCommand_) {
    clearBeforeCommand_ = false;
    ClearActivePartition();
  }
  erasePending_ = false;
  switch (command) {
    case kCmdWrite:
    case kCmdWriteShort: state_ = kStateWcc; break;
    case kCmdReadBuffer:
    case kCmdReadBufferShort:
    case kCmdReadModified:
    case kCmdReadModifiedShort:
    case kCmdReadModifiedAll: ReadCommand(command); break;
    case kCmdEraseWrite:
    case kCmdEraseWriteShort:
    case kCmdEraseWriteAlternate:
    case kCmdEraseWriteAlternateShort: {
      const bool alternate = command == kCmdEraseWriteAlternate || command == kCmdEraseWriteAlternateShort;
      if (settings_.screenSizeSwitching) SelectScreenSize(alternate);
      // The erase waits for the control character, whose reset bit decides what else goes with it.
      // Wraps stay suppressed until then.
      erasePending_ = true;
      SetSuppressWrap(true);
      state_ = kStateWcc;
      break;
    }
    case kCmdEraseAllUnprotected:
    case kCmdEraseAllUnprotectedShort:
      EraseUnprotectedAll();
      TraceText("Setting fScreenToHistory = true");
      // No control character follows this command, so orders and data are read at once.
      state_ = kStateOrderData;
      break;
    case kCmdWriteStructuredField:
    case kCmdWriteStructuredFieldShort:
      state_ = kStateSfLengthHigh;
      break;
    default:
      // The printer takes a record that starts with a null as SCS data.
      if (!profile_.unknownCommandNotImplemented && firstOfRecord && command == 0x00) {
        SetDataMode(true);
        return true;
      }
      return false;
  }
  if (firstOfRecord && !hadHeader_) SetDataMode(false);
  return true;
}

bool Engine::ProcessWcc(uint8_t wcc) {
  // A refusal comes before any state changes, so a pending erase stays pending.
  if (dataChain_.RefusesWcc(wcc)) return false;
  const bool erased = erasePending_;
  if (erasePending_) {
    erasePending_ = false;
    ClearActivePartition();
    if (wcc & kWccReset) {
      if (current_) current_->replyMode = kReplyModeField;
      // A reset with an erase also ends explicit partitioning and goes back to the implicit
      // partition.
      if (HasExplicitPartitions()) CreateImplicitPartition();
    }
  }
  SetSuppressWrap(false);
  if (wcc & kWccResetMdt) {
    // A partition just erased holds no field whose flag could be on.
    if (!erased) ResetAllMdt();
    screenChanged_ = true;
  }
  if (wcc & kWccSoundAlarm) Session().Beep();
  if (wcc & kWccKeyboardRestore) {
    ReplyReceived();
    SetStatusCode(kStatusReady);
  }
  printLineLength_ = kNoLineLength;
  if (wcc & kWccStartPrinter) {
    // The two format bits become an index: a masked value of 0x20 gives 2, a line length of 64.
    printLineLength_ = kPrintFormats[(wcc & kWccPrintFormat) >> 4];
    // Without a fixed line length, a mark is written into the buffer at the current address and
    // counted.
    if (printLineLength_ == kNoLineLength) {
      StoreCurrentCharAttr();
      WriteCharacter(kStartPrintMark, false);
      ++startPrintMarks_;
    }
    if (profile_.hooks.startPrinter) profile_.hooks.startPrinter(*this, printLineLength_);
  }
  // Each write starts with default character attributes; the mark above still took the earlier
  // ones.
  currentCharAttr_ = {};
  state_ = kStateOrderData;
  elementWasData_ = false;
  return true;
}

// Each request is cleared as it is read, so a second call does not repeat it.
void Engine::ApplyPendingWccActions() {
  if (std::exchange(pendingAlarm_, false)) Session().Beep();
  if (std::exchange(pendingRestore_, false)) {
    ReplyReceived();
    SetStatusCode(kStatusReady);
  }
  if (const auto cursor = std::exchange(pendingCursor_, std::nullopt)) {
    // The address is brought into range first, because PlaceCursor ignores positions outside the
    // buffer.
    SetBufferAddress(*cursor);
    PlaceCursor(address_);
  }
}

void Engine::ClearActivePartition() {
  if (!current_) return;
  ClearPresentationSpace();
  // Dropping the store returns the partition to having none until the next Set Attribute.
  current_->charAttrs.clear();
  current_->cursor = 0;
  startPrintMarks_ = 0;
  wrap_ = false;
  address_ = 0;
  screenChanged_ = true;
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
}

void Engine::EraseUnprotectedAll() {
  // Without fields nothing is erased and the cursor stays where it is.
  if (!HasSpace() || current_->fields.empty()) return;
  EraseUnprotectedFields();
  screenChanged_ = true;
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
  SetBufferAddress(0);
  PlaceCursor(NextUnprotectedField(false));
}

}  // namespace ql::ibm3270
