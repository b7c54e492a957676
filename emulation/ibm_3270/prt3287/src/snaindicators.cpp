// The SNA indicators: the indicator header of a record (data mode, SSCP,
// NVT, bind, unbind, response, end of job), the comms module's messages of
// flag 3 (a text, or an indicator message starting with 0x40), the data
// mode and the end of a job.
#include <algorithm>
#include <cstdio>
#include <string>

#include "emulbase/emulsession.h"
#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

// Turns what the host and the comms module announce into a choice of receiver, the end of a job
// and a text on the comms line. Record headers enter at SnaIndicator and comms messages at
// CommsMessage, which passes binary ones to BindIndicator. Both routes end a session through
// EndJob, which builds on CloseJob and then returns to the 3270 receiver.
enum Indicator : uint16_t {
  kIndicator3270 = 1,
  kIndicatorScs = 2,
  kIndicatorSscp = 3,
  kIndicatorNvt = 4,
  kIndicatorBind = 5,
  kIndicatorUnbind = 6,
  kIndicatorResponse = 7,
  kIndicatorEndJob = 8,
};

constexpr uint16_t kIndicatorMessageMark = 0x40;

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

}  // namespace

// Returns false for bind, unbind and unknown codes, and true for the others.
bool Em3287::SnaIndicator(uint16_t indicator) {
  switch (indicator) {
    case kIndicator3270:
    case kIndicatorScs:
      ShowCommsMessage(u"");
      announcedScs_ = indicator == kIndicatorScs;
      SetDataMode(announcedScs_);
      return true;
    case kIndicatorSscp: ShowCommsMessage(u"SNA SSCP"); return true;
    case kIndicatorNvt: ShowCommsMessage(u"SNA NVT"); return true;
    case kIndicatorBind: ShowCommsMessage(u"SNA Bind"); return false;
    case kIndicatorUnbind:
      EndJob();
      ShowCommsMessage(u"SNA Unbind");
      return false;
    case kIndicatorResponse: ShowCommsMessage(u"SNA Response"); return true;
    case kIndicatorEndJob:
      CloseJob();
      ShowCommsMessage(u"SNA Endjob");
      return true;
    default:
      if (printer_.doDebug) Trace("\n\nUnrecognised SNA mode switch (%u) - data ignored !!\n", indicator);
      ShowCommsMessage(Latin1ToUtf16(Hex(indicator) + " Unknown SNA Indicator"));
      return false;
  }
}

void Em3287::CommsMessage(std::span<const uint16_t> elements) {
  // BindIndicator reads elements[1], so a lone 0x40 must not reach it; it is shown as the text "@"
  // instead.
  if (elements.size() > 1 && elements.front() == kIndicatorMessageMark) {
    BindIndicator(elements);
    return;
  }
  const std::u16string text(elements.begin(), elements.end());
  if (text.starts_with(u"Connect")) {
    bound_ = true;
    ShowReadyState();
  }
  ShowCommsMessage(text);
}

void Em3287::BindIndicator(std::span<const uint16_t> elements) {
  // Cleared for every code, even 3 and 4, which do nothing else. Until it is set again,
  // SetDataMode leaves an open job open.
  headerSeen_ = false;
  switch (elements[1]) {
    case 1:
    case 5:
      StartFlushTimer();
      ShowCommsMessage(u"Bind");
      return;
    case 2:
    case 6:
      EndJob();
      ShowCommsMessage(u"UnBind");
      return;
    case 3:
    case 4: return;
    default: {
      std::string text;
      // The elements 0x40 and 9 give "40 9 Unknown Indicator".
      for (const uint16_t element : elements) text += Hex(element) + " ";
      ShowCommsMessage(Latin1ToUtf16(text + "Unknown Indicator"));
      return;
    }
  }
}

void Em3287::SelectReceiver(bool scs) {
  // The host code page's table translates the SCS characters from now on.
  BuildCodePageTables();
  // The qualified name matters: the class's own SetDataMode calls this method, so an unqualified
  // call would recurse.
  if (scs != ScsMode()) Engine::SetDataMode(scs);
}

// The receiver is switched first because ShowNewJob words its message by the mode now in force.
// Storing jobCount_ at the end keeps a repeated mode indicator from announcing the same job again.
void Em3287::SetDataMode(bool scs) {
  SelectReceiver(scs);
  bound_ = true;
  if (jobOpen_ && headerSeen_) CloseJob();
  ShowReadyState();
  if (jobCount_ != announcedJobCount_) ShowNewJob();
  hostFormatReceived_ = false;
  announcedJobCount_ = jobCount_;
}

// Unlike CloseJob, this blanks the countdown area even when no countdown runs, and it redraws the
// status once the job is closed.
void Em3287::EndJob() {
  flushCountdown_ = kStopped;
  ClearCountdownArea();
  CloseJob();
  ShowReadyState();
  parser_.state = 0;
  SelectReceiver(false);
}

// Also useful with no job open: a pending cancel and a running flush countdown are still reset.
// The cancel flag is dropped only after EndPrintJob has run.
void Em3287::CloseJob() {
  parser_.state = 0;
  if (jobOpen_) EndPrintJob();
  if (cancelPrint_) {
    cancelPrint_ = false;
    ClearMessageArea();
  }
  if (flushCountdown_ != kStopped) {
    flushCountdown_ = kStopped;
    ClearCountdownArea();
  }
}

}  // namespace ql::ibm3270
