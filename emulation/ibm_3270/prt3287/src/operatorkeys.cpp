// The operator keys F1 to F6: hold and release the job, the two program
// attention keys, cancel the held job, form feed and printer set-up. A key
// pressed in the wrong state beeps and says why.
#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "platform/guiwindows.h"
#include "ibm3270/datastream.h"
#include "prt3287/configdialog.h"
#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

constexpr int32_t kNotPrinting = 0;
constexpr int32_t kNotHeld = 1;


}  // namespace

void Em3287::EnableHostInput(bool on) {
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpEventEnable, 0, kEventFlagHostInput, on ? 1 : 0);
}

void Em3287::Refuse(int32_t message) {
  Session().Beep();
  ShowOperatorMessage(message);
}

bool Em3287::FilterKey(PcKeyEvent&, int32_t emulationKey) {
  switch (emulationKey) {
    case kKeyHold: ToggleHold(); return true;
    case kKeyPa1:
    case kKeyPa2:
      if (!held_ || !ScsMode()) {
        Refuse(kNotHeld);
      } else {
        outbound_.Push(emulationKey == kKeyPa1 ? kAidPa1 : kAidPa2);
      }
      return true;
    case kKeyCancel: CancelPrint(); return true;
    case kKeyFormFeed:
      if (!held_ || !jobOpen_) {
        Refuse(kNotHeld);
        return true;
      }
      held_ = false;
      EnableHostInput(true);
      EndJob();
      ClearMessageArea();
      return true;
    case kKeyConfig: ConfigurePrinter(); return true;
    default: return false;
  }
}

void Em3287::ToggleHold() {
  if (!jobOpen_) {
    Refuse(kNotPrinting);
    return;
  }
  if (!held_) {
    held_ = true;
    EnableHostInput(false);
    ShowOnHold();
    ShowHeld();
  } else {
    held_ = false;
    EnableHostInput(true);
    ShowReadyState();
    ClearMessageArea();
  }
}

void Em3287::CancelPrint() {
  if (!held_ || !ScsMode()) {
    Refuse(kNotHeld);
    return;
  }
  cancelPrint_ = true;
  if (pageOutput_) pageOutput_->Abort();
  EnableHostInput(true);
  ClearMessageArea();
  ShowCancelled();
  flushCountdown_ = kStopped;
  ClearCountdownArea();
}

void Em3287::ConfigurePrinter() {
  // The format and the fonts belong to the open job until it ends.
  if (jobOpen_) {
    Session().QueryUser(u"Please configure the\nprinter when it is idle", u"Print Error", MB_OK | MB_ICONWARNING);
    return;
  }
  HWND window = nullptr;
  Session().KernelMessage(kKernelMsgWindowHandle, 0, reinterpret_cast<LPARAM>(&window));
  OpenConfigDialog(*this, window);
}

}  // namespace ql::ibm3270
