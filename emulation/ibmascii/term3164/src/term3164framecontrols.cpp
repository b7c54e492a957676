// The control functions of the frame: the parameter bytes that follow
// ESC 3, ESC 4 and ESC x 9, the sequence the table does not know, the
// host-busy and NUL modes, the trace indicator and transparent mode.
#include <climits>

#include "emulbase/emulsession.h"
#include "term3164/term3164encodings.h"
#include "term3164/term3164ex.h"
#include "term3164/term3164sequences.h"

namespace ql::term3164 {
namespace {

void TakeNextParameterByte(EmulSession& session, uint8_t byte) {
  if (auto* terminal = dynamic_cast<Term3164Ex*>(session.Emulation())) terminal->NextParameterByte(byte);
}

}  // namespace

void Term3164::SetRequestedTable(int32_t table) {
  requestedTable_ = table;
  RefreshFilterPasses();
}

// ---- parameter bytes ------------------------------------------------------------------

void Term3164Ex::CollectParameterBytes(const ControlParameters& parameters, ParameterCommand command) {
  parameterBytes_ = {};
  parameterCount_ = 0;
  parameterCommand_ = command;
  const uint8_t first = parameters.records.empty() ? 0 : static_cast<uint8_t>(parameters.records.back().value);
  NextParameterByte(first);
}

void Term3164Ex::NextParameterByte(uint8_t byte) {
  if (parameterCount_ < kParameterBytes) parameterBytes_[static_cast<size_t>(parameterCount_)] = byte;
  if (parameterCount_ < INT32_MAX) ++parameterCount_;
  if (AnnouncesAnotherByte(byte)) {
    session_.SetNextCharHook(&TakeNextParameterByte);
    return;
  }
  const ParameterCommand command = parameterCommand_;
  parameterCommand_ = nullptr;
  if (command) (this->*command)();
}

void Term3164Ex::OnChangeSetup(const ControlParameters& parameters) {
  CollectParameterBytes(parameters, &Term3164Ex::ChangeSetup);
}

void Term3164Ex::ChangeSetup() { RefusedForOperator(); }

void Term3164Ex::OnDefineField(const ControlParameters& parameters) {
  CollectParameterBytes(parameters, &Term3164Ex::DefineFieldFromBytes);
}

void Term3164Ex::OnCharacterAttribute(const ControlParameters& parameters) {
  CollectParameterBytes(parameters, &Term3164Ex::CharacterAttributeFromBytes);
}

void Term3164Ex::OnStatusTextAttribute(const ControlParameters& parameters) {
  CollectParameterBytes(parameters, &Term3164Ex::StatusTextAttributeFromBytes);
}

// ---- the unknown sequence ---------------------------------------------------------------

void Term3164Ex::OnUnknownSequence() {
  ShowOperatorMessage(operatorContext_ ? kInvalidKey : kHostProgramWrong);
}

void Term3164Ex::OnResetTerminal() { FullReset(); }

// ---- modes --------------------------------------------------------------------------------

void Term3164Ex::OnNulAsSpace() {
  nulAsSpace_ = true;
  RefreshFilterPasses();
}

void Term3164Ex::OnNulAsNul() {
  nulAsSpace_ = false;
  RefreshFilterPasses();
}

void Term3164Ex::OnTraceOn() { SetTrace(true); }

void Term3164Ex::OnTraceOff() { SetTrace(false); }

void Term3164Ex::OnHostBusyOn() {
  hostBusy_ = true;
  ShowOperatorMessage(kHostBusyMessage);
}

void Term3164Ex::OnHostBusyOff() {
  ClearStatus(kMessageColumn, kMessageLastColumn);
  hostBusy_ = false;
}

// ---- transparent mode -----------------------------------------------------------------------

bool Term3164Ex::EnterTransparentMode() {
  if (!EnableTransparent || transparentMode_) return false;
  if (OperatingMode != kBlockMode) localExecTable_ = kTransparentTable;
  if (requestedTable_ != kStatusTextTable && printDepth_ == 0) SetRequestedTable(kTransparentTable);
  transparentMode_ = true;
  WriteStatus(kTransparentColumn, u"TRANSP");
  // Control characters in page memory become visible.
  RedrawAll();
  RefreshFilterPasses();
  return true;
}

bool Term3164Ex::LeaveTransparentMode() {
  if (!transparentMode_) return false;
  if (OperatingMode != kBlockMode) localExecTable_ = kMainTable;
  if (requestedTable_ != kStatusTextTable && printDepth_ == 0) SetRequestedTable(kMainTable);
  transparentMode_ = false;
  ClearStatus(kTransparentColumn, kTransparentColumn + 5);
  RedrawAll();
  RefreshFilterPasses();
  return true;
}

void Term3164Ex::OnBeginTransparent() {
  if (!EnterTransparentMode() && operatorContext_) ShowOperatorMessage(kInvalidKey);
}

void Term3164Ex::OnEndTransparentFromHost() {
  if (!operatorContext_) {
    ShowOperatorMessage(kHostProgramWrong);
    return;
  }
  if (!LeaveTransparentMode()) ShowOperatorMessage(kInvalidKey);
}

void Term3164Ex::OnEndTransparent() { LeaveTransparentMode(); }

}  // namespace ql::term3164
