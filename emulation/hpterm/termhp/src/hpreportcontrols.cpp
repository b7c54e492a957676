// The control functions of the host's requests (the status reports, the
// cursor's position, the identities, ESC * y) and of the resets.
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"

namespace ql::termhp {
namespace {

// ESC, "*" and "s" before ESC * s's number.
constexpr size_t kIdentityIntroducer = 3;
// The numbers of ESC * s n ^ that ask for the identification texts 1 to 3.
constexpr int32_t kFirstIdentification = 12345;
constexpr int32_t kLastIdentification = 12347;

// Every character up to and including the next "Z" is dropped, one at a
// time, so that nothing else waits behind the hook.
void DiscardToZ(EmulSession& session, uint8_t character) {
  if (character != u'Z') session.SetNextCharHook(&DiscardToZ);
}

}  // namespace

void HPEmEx::OnEnquiry() {
  if (EnqACK != 0) SendReply(std::u16string(1, kAck));
}

void HPEmEx::OnPrimaryStatus() { RaiseRequest(kPrimaryStatusRequest, kReportClass, 0, false); }

void HPEmEx::OnSecondaryStatus() { RaiseRequest(kSecondaryStatusRequest, kReportClass, 0, false); }

void HPEmEx::OnRelativeSensing() { RaiseRequest(kCursorPositionRequest, kReportClass, kScreenRowSensing, false); }

void HPEmEx::OnAbsoluteSensing() { RaiseRequest(kCursorPositionRequest, kReportClass, kMemoryRowSensing, false); }

void HPEmEx::OnIdentityRequest(const ControlParameters& parameters) {
  const HpParameters items = ReadHpParameters(parameters.sequence, kIdentityIntroducer);
  const HpParameter number = items.count > 0 ? items.items[0] : HpParameter{};
  if (number.sign == u'-') {
    // The fixed texts 1 to 4; other numbers ask for nothing.
    if (number.value >= 1 && number.value <= 4) RaiseRequest(kFixedStatusRequest, kReportClass, number.value, false);
    return;
  }
  if (number.value >= kFirstIdentification && number.value <= kLastIdentification) {
    RaiseRequest(kIdentificationRequest, kReportClass, number.value - kFirstIdentification + 1, false);
    return;
  }
  RaiseRequest(kTerminalIdentityRequest, kReportClass, 0, false);
}

void HPEmEx::OnStatusRequest(const ControlParameters& parameters) {
  const char16_t c = parameters.Final();
  if (c == u'^')
    RaiseRequest(kDeviceIdentityRequest, kReportClass, 0, false);
  else if (c != u'Z')
    Session().SetNextCharHook(&DiscardToZ);
}

void HPEmEx::OnSoftReset() { SoftReset(); }

void HPEmEx::OnHardReset() { HardReset(); }

}  // namespace ql::termhp
