// The packet entry: packets of flag 1 and 2 make records (an indicator
// header at a record's start is taken off and acted on), flag 3 carries a
// message of the comms module; the flush countdown restarts with every
// part of a record; the periodic work acts on the countdowns and sends the
// outbound queue.
#include <algorithm>
#include <string>

#include "api/packetstatus.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "platform/guiwindows.h"
#include "platform/ticks.h"
#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

void Em3287::ProcessData(const uint16_t* elements, int32_t count, int32_t flag) {
  AssertOwningThread();
  std::span<const uint16_t> data;
  if (elements && count > 0) data = std::span<const uint16_t>(elements, static_cast<size_t>(count));
  switch (flag) {
    case kPacketContinues:
    case kPacketRecordEnd:
      if (!data.empty() && buffer_.empty() && !overflow_ && data.front() == kHeaderMark) {
        const uint16_t low = data.size() > 1 ? data[1] : 0;
        const uint16_t high = data.size() > 2 ? data[2] : 0;
        headerSeen_ = true;
        if (!SnaIndicator(static_cast<uint16_t>(high << 8 | low))) ignoreNextRecord_ = true;
        data = data.subspan(std::min(kHeaderElements, data.size()));
      }
      AppendToRecord(data);
      if (flag == kPacketContinues) {
        StartFlushTimer();
      } else {
        EndRecord();
      }
      return;
    case kPacketBlock: CommsMessage(data.first(std::min(data.size(), kMaxMessageElements))); return;
    default: ShowCommsMessage(Latin1ToUtf16(std::to_string(flag) + " Flag Unknown")); return;
  }
}

void Em3287::AppendToRecord(std::span<const uint16_t> elements) {
  if (overflow_ || elements.empty()) return;
  if (buffer_.size() + elements.size() > kMaxRecordElements) {
    overflow_ = true;
    buffer_.clear();
    buffer_.shrink_to_fit();
    return;
  }
  buffer_.insert(buffer_.end(), elements.begin(), elements.end());
}

void Em3287::EndRecord() {
  if (overflow_) {
    Session().QueryUser(u"3287 ProcessData packet overflow!!", u"DATA ERROR", MB_OK | MB_ICONWARNING);
  } else if (!buffer_.empty() && !ignoreNextRecord_ && !(ScsMode() && cancelPrint_)) {
    ProcessRecord(buffer_);
  }
  overflow_ = false;
  ignoreNextRecord_ = false;
  headerSeen_ = false;
  buffer_.clear();
  if (buffer_.capacity() > 4096) {
    buffer_.shrink_to_fit();
    buffer_.reserve(4096);
  }
}

void Em3287::ProcessRecord(std::span<const uint16_t> record) {
  // The comms module puts the type marker only in front of a record whose
  // data type differs from the one before: the records after an SCS marker
  // are whole SCS records too, also after a job end returned to 3270 data.
  const bool typedScs = announcedScs_ && !headerSeen_;
  if (typedScs && !ScsMode()) SelectReceiver(true);
  Engine::ProcessRecord(record, headerSeen_ || typedScs);
}

void Em3287::StartFlushTimer() {
  flushCountdown_ = printer_.timeOut;
  flushBlocked_ = printer_.timeOut == 0;
  if (!flushBlocked_) {
    ShowFlushCountdown();
    ShowCountdown();
  }
}

void Em3287::OnTimer(TIntervalTimer*) { OnTimerTick(); }

void Em3287::OnTimerTick() {
  AssertOwningThread();
  if (flushCountdown_ > 0) {
    --flushCountdown_;
    if (!flushBlocked_) ShowCountdown();
  }
  if (alarmCountdown_ > 0) --alarmCountdown_;
  if (messageCountdown_ > 0) --messageCountdown_;
}

void Em3287::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  AssertOwningThread();
  const uint32_t now = GetTickCount();
  if (now - lastMarkTick_ >= kMarkIntervalMs) {
    lastMarkTick_ = now;
    AdvanceActivityMark();
  }
  if (flushCountdown_ == 0 && !flushBlocked_) EndJob();
  // Output that could not be written ends the job.
  if (jobOpen_ && pageOutput_ && pageOutput_->OutputFailed()) CloseJob();
  if (!jobOpen_ && pageOutput_) pageOutput_->PollSpoolerJob();
  if (alarmCountdown_ == 0) {
    alarmCountdown_ = kStopped;
    Session().Beep();
  }
  if (messageCountdown_ == 0) ExpireMessage();
  SendQueuedValue();
}

void Em3287::SendQueuedValue() {
  const std::optional<uint8_t> head = outbound_.Head();
  if (!head) return;
  const char16_t unit = *head;
  const int32_t result = Session().SendRaw(&unit, 1, EmulSession::kSourceAnswer);
  if (result == TE_OK || result == TE_QUEUED) {
    outbound_.Sent();
  } else {
    outbound_.Failed();
  }
}

}  // namespace ql::ibm3270
