// The host record path: packets of the comms module assembled into
// records, the mode-switch header of a record, the SSCP-LU data, the
// engine's interpretation, and what follows every record (the screen
// redrawn, the watch strings checked).
#include <algorithm>

#include "api/kernelmessages.h"
#include "api/packetstatus.h"
#include "emulbase/emulsession.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

// The mode-switch header: 0xFF, the code (low, high) and a byte not read.
constexpr uint16_t kHeaderMark = 0xFF;
constexpr size_t kHeaderUnits = 4;
constexpr uint16_t kSwitchLuLu = 1;
constexpr uint16_t kSwitchSscpLu = 3;
constexpr uint16_t kSwitchBind = 5;
constexpr uint16_t kSwitchUnbind = 6;

bool IsWriteCommand(uint16_t unit) { return unit == kCmdWrite || unit == kCmdWriteShort; }

}  // namespace

void Em3270::ReceivePacket(const uint16_t* data, int32_t length, int32_t status) {
  if (StatusCode() == kStatusNoMemory) return;
  if (status < int32_t{kPacketContinues} || status > int32_t{kPacketBlock} || (length > 0 && !data)) return;
  const std::span<const uint16_t> units(data, static_cast<size_t>(std::max(length, 0)));
  // A block outside any record switches the session mode.
  if (status == kPacketBlock) {
    if (!units.empty()) ProcessModePacket(units);
    return;
  }
  if (streamMode_ == kStreamNvt) {
    DisplayNvtText(units);
    return;
  }
  // A record that outgrows the bound is dropped whole when it ends.
  record_.Append(units);
  if (status != kPacketRecordEnd) return;
  if (record_.TakeOverflow()) {
    WriteTrace("\n\n[ Record longer than 1 MiB dropped ]\n");
    return;
  }
  if (record_.Empty()) return;
  if (UndoAvailable()) DiscardUndoCopy();
  if (!settings3270_.InsertModePersist) SetInsertMode(false);
  SetAid(kAidNone);
  ProcessRecord(record_.Units());
  record_.Clear();
  Session().KernelMessage(kKernelMsgCheckWatchScreen, 0, 0);
}

void Em3270::ProcessRecord(std::span<const uint16_t> record) {
  bool endOnly = false;
  if (!record.empty() && record.front() == kHeaderMark) {
    const uint16_t low = record.size() > 1 ? record[1] : 0;
    const uint16_t high = record.size() > 2 ? record[2] : 0;
    const uint16_t code = static_cast<uint16_t>(high << 8 | low);
    switch (code) {
      case kSwitchLuLu: EnterLuLuMode(); break;
      case kSwitchSscpLu: EnterSscpLuMode(); break;
      case kSwitchBind:
        bound_ = true;
        EnterLuLuMode();
        WriteTrace("\n\nSNA bind (5) - data ignored !!\n");
        endOnly = true;
        break;
      default:
        if (code == kSwitchUnbind) bound_ = false;
        if (settings3270_.DoDebug) {
          AppendDebugLog("\n\nUnrecognised SNA mode switch (" + std::to_string(code) + ") - data ignored !!\n");
        }
        return;
    }
    record = record.subspan(std::min(kHeaderUnits, record.size()));
    if (endOnly) record = {};
  }
  if (!inLuLuSession_) {
    DisplaySscpLuData(record);
    return;
  }
  if (!record.empty() && IsWriteCommand(record.front()) && TakeWrap() && !ScreenIsBlank()) CopyScreenToHistory();
  Engine::ProcessRecord(record, false);
  AfterRecord();
}

void Em3270::CopyScreenToHistory() {
  Screen().CopyToHistory(0, ScreenRows() - 1);
  WriteTrace("ProcessCommandByte(CM_WRITE(_AC)) - ScrCopyToHistory (0, ScreenHeight)");
}

void Em3270::AfterRecord() {
  const bool changed = ScreenDirty();
  RefreshDisplay(false);
  if (changed) {
    if (screenUpdate_) screenUpdate_(screenUpdateData_);
    ScreenChangedNotice();
  }
  statusRedraw_ = true;
  ShowOperatorMessage();
  ReplayTypeAhead();
}

}  // namespace ql::ibm3270
