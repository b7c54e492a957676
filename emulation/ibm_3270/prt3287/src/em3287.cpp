// The printer's lifecycle: construction, start (the status screen, the
// one-second timer), stop, reset, and the messages the object answers
// itself (the connection state and the session-state query).
#include <cassert>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "prt3287/em3287.h"
#include "prt3287/prt3287module.h"

namespace ql::ibm3270 {

namespace {

// The presentation space a printer formats its 3270 data in.
constexpr int32_t kSpaceRows = 100;
constexpr int32_t kSpaceColumns = 132;
constexpr uint32_t kTickMs = 1000;

// Session states of the state query.
constexpr int32_t kStateDisconnected = 0;
constexpr int32_t kStateUnbound = 2;
constexpr int32_t kStateAfterDisconnect = 3;
constexpr int32_t kModeAfterDisconnect = 1;

}  // namespace

Em3287::Em3287(EmulSession& session)
    : Engine(session, PrinterEngineProfile()),
      TPrt3287Properties(this, nullptr),
      owner_(std::this_thread::get_id()) {
  SetEventSink(this);
  device_ = std::make_unique<printing::DevicePageOutput>(
      [this]() -> HGLOBAL {
        HGLOBAL details = nullptr;
        if (Session().KernelMessage(kKernelMsgPrinterDetails, 0, reinterpret_cast<LPARAM>(&details)) != TE_OK)
          return nullptr;
        return details;
      },
      kPrintJobName);
  pageOutput_ = device_.get();
  // The printer's own log file, in the user's log directory.
  values_.fLogFileName = u"prt3287.log";
  session.PropertySets().Add(this);
  GroupAfterSet();
  buffer_.reserve(4096);
  for (size_t map = 0; map < kPrinterCharMapCount; ++map) {
    const auto which = static_cast<PrinterCharMap>(map);
    charMaps_.push_back(std::make_unique<TEmCharMap>(PrinterCharMapName(which), PrinterCharMapDefaults(which), 0));
    charMapPointers_.push_back(charMaps_.back().get());
  }
}

Em3287::~Em3287() = default;

void Em3287::AssertOwningThread() const { assert(std::this_thread::get_id() == owner_); }

void Em3287::Start() {
  RegisterMessageHandlers();
  // Partition 0 of the presentation space; the kernel's screen is the
  // status screen.
  ResizeScreen(kSpaceRows, kSpaceColumns);
  Engine::SetDataMode(printer_.scsMode);
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpScrSetTextMode, 0, uint64_t{0}, kStatusRows, kStatusColumns);
  Screen().EnableHistory(0);
  // The status screen has no cursor while the printer runs.
  Screen().ReadCursorDetails(cursor_);
  cursor_.visible = 0;
  Screen().SetCursorDetails(cursor_);
  PaintStatusScreen();
  timer_ = std::make_unique<TIntervalTimer>(1, this, nullptr);
  timer_->interval = kTickMs;
  timer_->Start();
  flushCountdown_ = kStopped;
  alarmCountdown_ = kStopped;
  messageCountdown_ = kStopped;
  ResetState();
}

void Em3287::Stop() {
  cursor_.visible = 1;
  Screen().SetCursorDetails(cursor_);
  if (jobOpen_) CloseJob();
  timer_.reset();
  FreePartitions();
  ResetPrintLine();
  buffer_.clear();
  buffer_.shrink_to_fit();
}

void Em3287::ResetState() {
  if (printer_.doDebug) Trace("\n\n< Reset >\n");
  if (jobOpen_) EndJob();
  ResetPrintLine();
  overflow_ = false;
  held_ = false;
  cancelPrint_ = false;
  announcedJobCount_ = -1;
  ResetReceiveState();
  SelectReceiver(ScsMode());
  ShowReadyState();
}

void Em3287::Reset(uint64_t, uint64_t, uint64_t) {
  // The cursor stays hidden.
  Screen().SetCursorDetails(cursor_);
  // A reset always runs the close step of a job; a job it ends is not
  // counted.
  resetting_ = true;
  EndJob();
  ResetState();
  resetting_ = false;
  EnableHostInput(true);
}

int32_t Em3287::Message(uint32_t id, WPARAM argument, void* record) {
  switch (id) {
    case kEmMsgConnectionState:
      if (argument == 1) {
        Session().KernelMessage(kKernelMsgAnnounceInputLanguage, 1, 0);
        connected_ = true;
      } else if (argument == 0 || argument == 3) {
        sessionMode_ = kModeAfterDisconnect;
        connected_ = false;
        announcedScs_ = false;
        Reset(0, argument == 0 ? 0 : 2, reinterpret_cast<uint64_t>(record));
      }
      return TE_OK;
    case kEmMsg3270SessionMode:
      if (record) {
        int32_t state = kStateDisconnected;
        if (connected_) state = sessionMode_ == kModeAfterDisconnect ? kStateAfterDisconnect : kStateUnbound;
        *static_cast<int32_t*>(record) = state;
      }
      return TE_OK;
    default: return 500;
  }
}

}  // namespace ql::ibm3270
