#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"
#include "ibm3270/tracenames.h"
#include "plaindata.h"

namespace ql::ibm3270 {

void Engine::ProcessRecord(std::span<const uint16_t> record, bool hadHeader) {
  if (dataChain_.Active() && !scs_) {
    if (ProcessChainedRecord(record)) EndOfRecord();
    return;
  }
  hadHeader_ = hadHeader;
  // SCS data without a header starts with a byte that is not data.
  const size_t first = scs_ && !hadHeader && !record.empty() ? 1 : 0;
  for (size_t i = first; i < record.size(); ++i) {
    // Text and whole orders go at once, one after another while the state
    // stays that of orders and data (only a command changes the data mode);
    // the states take what is left, and everything while the trace, which
    // shows each unit, is on.
    if (!scs_ && state_ == kStateOrderData && !settings_.dataStreamTrace) {
      while (i < record.size() && state_ == kStateOrderData) {
        const size_t taken =
            IsPlainDataUnit(record[i]) ? WriteDataRun(record.subspan(i)) : TakeWholeOrder(record.subspan(i));
        if (taken == 0) break;
        i += taken;
      }
      if (i == record.size()) break;
    }
    firstElement_ = i == 0;
    const auto remaining = static_cast<int32_t>(record.size() - i);
    bool taken;
    if (!scs_) {
      taken = Receive3270(&record[i], remaining);
    } else {
      taken = !profile_.hooks.scsReceive || profile_.hooks.scsReceive(*this, &record[i], remaining);
    }
    if (!taken) {
      Trace("\n\n[ Packet Data Ignored ]\n");
      break;
    }
  }
  firstElement_ = false;
  hadHeader_ = false;
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
  EndOfRecord();
}

size_t Engine::WriteDataRun(std::span<const uint16_t> units) {
  const size_t count = WritePlainData(units);
  previousWasData_ = count > 1 || elementWasData_;
  elementWasData_ = true;
  screenChanged_ = true;
  return count;
}

void Engine::EndOfRecord() {
  Trace("\n\n[ Packet Finished ]\n");
  state_ = kStateCommand;
  elementWasData_ = false;
  erasePending_ = false;
  SetSuppressWrap(false);
  if (profile_.recordEnd == RecordEnd::kEndReplyWait) outputQueued_ = false;
  // A program check stays shown until a WCC restores the keyboard.
  if (statusCode_ != kStatusProgramCheck) {
    if (profile_.recordEnd == RecordEnd::kEndReplyWait) {
      ReplyReceived();
      SetStatusCode(kStatusReady);
    } else {
      SetStatusCode(awaitingReply_ || outputQueued_ ? kStatusSystemWait : kStatusReady);
    }
  }
  if (profile_.recordEnd == RecordEnd::kKeepReplyWait && current_) PlaceCursor(current_->cursor);
  screenChanged_ = true;
  aid_ = kAidNone;
  if (!settings_.insertModePersist) SetInsertMode(false);
}

void Engine::ResetReceiveState() {
  AbandonDataChain();
  structuredField_.Forget();
  Trace("\n\n< Reset >\n");
  lastTracedState_ = -1;
  SetStatusCode(kStatusReady);
  ReplyReceived();
  state_ = kStateCommand;
  elementWasData_ = false;
  erasePending_ = false;
  clearBeforeCommand_ = false;
  pendingAlarm_ = pendingRestore_ = false;
  pendingCursor_.reset();
  outputQueued_ = false;
  SetSuppressWrap(false);
  SetInsertMode(false);
  aid_ = kAidNone;
}

void Engine::SetDataMode(bool scs) {
  scs_ = scs;
  if (profile_.hooks.dataModeChanged) profile_.hooks.dataModeChanged(*this, scs);
}

void Engine::SetStatusCode(int32_t code) {
  statusCode_ = code;
  MarkOperatorLineChanged();
}

void Engine::SetInsertMode(bool on) {
  insertMode_ = on;
  MarkOperatorLineChanged();
  Session().KernelMessage(kDispMsgInsertMode, on ? 1 : 0, 0);
}

// A command that is not taken or a structured field shorter than its
// header ("01"), or a buffer address that does not decode ("70").
void Engine::ProgramCheckAt(int32_t state) {
  programCheck_ = state == kStateCommand ? "01" : "70";
  SetStatusCode(kStatusProgramCheck);
  screenChanged_ = true;
  Trace("\n\n[ Program check %s ]\n", programCheck_.c_str());
}

bool Engine::DecodeOrCheck(uint16_t& address) {
  address = DecodeBufferAddress(addressFirst_, addressSecond_);
  if (address != kInvalidAddress) return true;
  ProgramCheckAt(state_);
  state_ = kStateOrderData;
  return false;
}

void Engine::TraceElement(uint16_t element) {
  if (!settings_.dataStreamTrace) return;
  const char* label = "";
  if (state_ == kStateCommand) label = CommandName(static_cast<uint8_t>(element));
  if (state_ == kStateOrderData) label = OrderName(static_cast<uint8_t>(element), FujitsuMode() && settings_.fujitsuOrderSet == 2);
  const char* suffix = "";
  if (state_ != lastTracedState_) {
    lastTracedState_ = state_;
    suffix = ParserStateName(state_);
  }
  const TracedUnit traced = PrintableForm(element);
  Trace("\n%20s %02x | %02x %2s %s", label, element, traced.ascii, traced.form, suffix);
}

bool Engine::Receive3270(const uint16_t* element, int32_t remaining) {
  const auto unit = static_cast<uint8_t>(*element);
  if (state_ != kStateSfInfo) TraceElement(unit);
  previousWasData_ = elementWasData_;
  elementWasData_ = false;
  uint16_t address;
  switch (state_) {
    case kStateCommand:
      if (!firstElement_ || profile_.pendingActions == PendingActions::kAtNextCommand) ApplyPendingWccActions();
      if (dataChain_.Active() && !dataChain_.AllowsCommand(unit)) return false;
      if (!ProcessCommand(unit, firstElement_)) {
        if (profile_.unknownCommandNotImplemented) ShowUnsupportedStatus();
        ProgramCheckAt(kStateCommand);
      }
      return true;
    case kStateWcc: return ProcessWcc(unit);
    case kStateOrderData: return ProcessOrder(element);
    case kStateSfeCount:
    case kStateMfCount:
      ClearAttributePairs();
      pairTarget_ = unit;
      if (unit == 0) {
        if (state_ == kStateMfCount) ModifyField(0);
        state_ = kStateOrderData;
      } else {
        state_ = state_ == kStateSfeCount ? kStateSfeType : kStateMfType;
      }
      return true;
    case kStateSfeType:
    case kStateMfType:
    case kStateSaType:
      saType_ = unit;
      ++state_;
      return true;
    case kStateSfeValue:
    case kStateMfValue:
      AddAttributePair(saType_, unit);
      if (AttributePairs().size() < pairTarget_) {
        --state_;
        return true;
      }
      if (state_ == kStateSfeValue) {
        StartField(kCellFieldAttribute | kCellExtendedField);
      } else {
        ModifyField(pairTarget_);
      }
      screenChanged_ = true;
      state_ = kStateOrderData;
      return true;
    case kStateSaValue:
      SetAttribute(saType_, unit);
      state_ = kStateOrderData;
      return true;
    case kStateFieldAttribute:
      ClearAttributePairs();
      AddAttributePair(kAttrField, unit);
      StartField(kCellFieldAttribute);
      screenChanged_ = true;
      state_ = kStateOrderData;
      return true;
    case kStateSbaFirst:
    case kStateRaFirst:
    case kStateEuaFirst:
      addressFirst_ = unit;
      ++state_;
      return true;
    case kStateSbaSecond:
      addressSecond_ = unit;
      if (!DecodeOrCheck(address)) return true;
      SetBufferAddress(address);
      Trace("\n< SBA = %d, screen(%d,%d) >", address, address / screenColumns_ + 1, address % screenColumns_ + 1);
      state_ = kStateOrderData;
      return true;
    case kStateRaSecond:
      addressSecond_ = unit;
      state_ = kStateRaCharacter;
      return true;
    case kStateRaCharacter:
      if (!DecodeOrCheck(address)) return true;
      Trace("\n< Rpt To Addr: %d to %d, ending scr coord(%d,%d)>", address_, address, address / screenColumns_ + 1,
            address % screenColumns_ + 1);
      if (DoubleByteActive() && InDoubleByteRegion()) {
        repeatStop_ = address;
        repeatCharacter_ = unit;
        state_ = kStateRaSecondByte;
        return true;
      }
      RepeatToAddress(address, unit);
      screenChanged_ = true;
      state_ = kStateOrderData;
      return true;
    case kStateRaSecondByte:
      RepeatPairToAddress(repeatStop_, repeatCharacter_, unit);
      screenChanged_ = true;
      state_ = kStateOrderData;
      return true;
    case kStateEuaSecond:
      addressSecond_ = unit;
      if (!DecodeOrCheck(address)) return true;
      EraseUnprotectedToAddress(address);
      state_ = kStateOrderData;
      return true;
    case kStateGraphicCharacter:
      GraphicEscape(unit);
      state_ = kStateOrderData;
      return true;
    case kStateSfLengthHigh:
      structuredField_.SetLengthHigh(unit);
      state_ = kStateSfLengthLow;
      return true;
    case kStateSfLengthLow:
      structuredField_.SetLengthLow(unit, remaining);
      state_ = kStateSfId;
      return true;
    case kStateSfId: {
      const int32_t infoLength = structuredField_.Begin(static_cast<uint8_t>(unit));
      if (infoLength < 0) {
        state_ = kStateCommand;
        ProgramCheckAt(kStateCommand);
        return true;
      }
      if (infoLength == 0) return EndStructuredField();
      state_ = kStateSfInfo;
      return true;
    }
    case kStateSfInfo: {
      const bool complete = structuredField_.Add(element);
      const bool recordEnds = remaining <= 1;
      if (!complete && !recordEnds) return true;
      const bool taken = EndStructuredField();
      if (recordEnds) state_ = kStateCommand;
      return taken;
    }
    case kStateFujitsuAttribute:
      ClearAttributePairs();
      AddAttributePair(kAttrFieldFujitsu, unit);
      state_ = kStateFujitsuOutlining;
      return true;
    case kStateFujitsuOutlining:
      AddAttributePair(kAttrOutliningFujitsu, unit);
      StartField(kCellFieldAttribute | kCellExtendedField);
      screenChanged_ = true;
      state_ = kStateOrderData;
      return true;
    default: return true;
  }
}

}  // namespace ql::ibm3270
