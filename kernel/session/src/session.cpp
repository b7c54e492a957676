#include "session/session.h"

#include <initializer_list>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "framework/monitorclient.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "printing/printerproperties.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"
#include "session/globalsettingsfile.h"
#include "session/sessionnumber.h"

namespace ql {

namespace {

// The deadline lies before `now`, across the wrap of the tick counter.
bool DeadlinePassed(DWORD deadline, DWORD now) { return static_cast<int32_t>(now - deadline) > 0; }

}  // namespace

TSession::TSession(TConfigDirs* configDirs)
    : configDirs_(configDirs), log_(TMonitorClient::kTransportWindow, ql::kMonitorHost, ql::kMonitorPort) {
  log_.DefineGroups(ql::kFrameworkTraceGroups);
  log_.LoadDefaultSettings();
  log_.SetModuleInstance(ql::KernelInstance());
  SetTraceLog(&log_);
  events_ = std::make_unique<TEventCaller>(&log_);
  RestartHostQuietTimers();
  SetLive(true);
}

TSession::~TSession() {
  // The modules are closed while the session is whole: they may call back.
  CloseModules();
  SetLive(false);
  if (numberMutex_) CloseHandle(numberMutex_);
  errorList_.reset();
  globalConfig_.reset();
  properties_.reset();
  captureWriter_.reset();
  display_.reset();
  variables_.reset();
  watchStrings_.reset();
  watchScreenStrings_.reset();
  userDetails_.reset();
  printerSettings_.reset();
  macroRunner_.reset();
  macroRecorder_.reset();
  events_.reset();
}

void TSession::SetHandle(uint64_t handle) {
  handle_ = handle;
  events_->SetSessionHandle(handle);
}

int32_t TSession::Initialise() {
  const ql::SessionNumber number = ql::AllocateSessionNumber();
  SessionNumber = number.number;
  numberMutex_ = number.mutex;
  log_.SetNameNumber(static_cast<uint32_t>(SessionNumber));
  CreateParts();
  globalConfig_->TakeDirectories();
  return LoadGlobalConfig(ql::LocateGlobalSettings(*configDirs_).read);
}

void TSession::CreateParts() {
  errorList_ = std::make_unique<TErrorList>();
  globalConfig_ = std::make_unique<TGlobalPropertiesCfg>(this, *configDirs_);
  properties_ = std::make_unique<TSessionProperties>(this, this);
  modules_ = std::make_unique<SessionModuleSlots>(this);
  hostInput_ = std::make_unique<HostInputPump>(static_cast<HostInputSession&>(*this), modules_->CommsSlot(),
                                               modules_->EmulationSlot(), *events_, log_);
  keyPresses_ =
      std::make_unique<KeyPressQueue>(static_cast<KeyPressSession&>(*this), modules_->EmulationSlot(), *events_);
  captureWriter_ = std::make_unique<ql::capture::CaptureWriter>(static_cast<ql::capture::CaptureSession&>(*this));
  captureWriter_->SetCompressionLevel(properties_->CompressionLevel);
  // After the settings: the display reads them through this session while
  // it is built.
  display_ = std::make_unique<TDisplay>(*this);
  variables_ = std::make_unique<SessionVars>();
  watchStrings_ = std::make_unique<WatchStringList>();
  watchScreenStrings_ = std::make_unique<WatchScreenStringList>();
  userDetails_ = std::make_unique<TUserDetailsProperties>(this);
  printerSettings_ = std::make_unique<TPrinterProperties>(this, nullptr);
  commsList_ = std::make_unique<ModuleCatalogue>(u"CommsList");
  emulList_ = std::make_unique<ModuleCatalogue>(u"EmulList");
  fileXferList_ = std::make_unique<ModuleCatalogue>(u"FileXferList");
  macroRunner_ = std::make_unique<MacroRunner>(*this);
  macroRecorder_ = std::make_unique<MacroRecorder>();

  // The order in which a name is looked up.
  propertySets_.Add(globalConfig_.get());
  propertySets_.Add(properties_.get());
  propertySets_.Add(display_.get());
  propertySets_.Add(&display_->Cursor());
  propertySets_.Add(userDetails_.get());
  propertySets_.Add(printerSettings_.get());

  // The host keeps the session's own settings as registry profiles (the
  // display's cursor settings go where the display's go).
  if (Hosted()) {
    const std::initializer_list<TPropertySet*> ownSets = {properties_.get(), display_.get(), userDetails_.get(),
                                                          printerSettings_.get()};
    for (TPropertySet* set : ownSets) set->ProfileStore().SetKind(kProfileStoreRegistry);
  }
}

void TSession::DropPrinterSettings() {
  if (!printerSettings_) return;
  propertySets_.Remove(printerSettings_.get());
  printerSettings_.reset();
}

bool TSession::IsBusy() const { return RunsOwnLoop() || events_->IsDelivering(); }

void TSession::GroupAfterSet() {
  log_.Print(1, ql::kTraceProps, u"TSession::GroupAfterSet");
  log_.Print(1, ql::kTraceProps, u"MacroSeq = %s", properties_->MacroSeq);
  hostInput_->ConfigureHostCommands(*properties_);
  // A configuration load sets the level without a notification of its own.
  if (captureWriter_) captureWriter_->SetCompressionLevel(properties_->CompressionLevel);
  events_->AsyncNotify(NEV_APPMSG, kAppMsgSettingsSet, 0);
}

void TSession::PropertyBeforeGet(int32_t id) {
  if (id == TSessionProperties::kIdSessionId) properties_->SessionId = SessionNumber;
}

void TSession::PropertyAfterSet(int32_t id) {
  switch (id) {
    case TSessionProperties::kIdHostQuietTimeout:
    case TSessionProperties::kIdHostQuietInterval:
      RestartHostQuietTimers();
      break;
    case TSessionProperties::kIdSessionId:
      SessionNumber = properties_->SessionId;
      break;
    case TSessionProperties::kIdCompressionLevel:
      if (captureWriter_) captureWriter_->SetCompressionLevel(properties_->CompressionLevel);
      break;
    default:
      break;
  }
}

void TSession::RestartHostQuietTimers() {
  if (!properties_) {
    quietDeadline_ = 0;
    intervalDeadline_ = 0;
    return;
  }
  const DWORD now = GetTickCount();
  quietDeadline_ = now + static_cast<DWORD>(properties_->HostQuietTimeout) * 1000;
  intervalDeadline_ = now + static_cast<DWORD>(properties_->HostQuietInterval);
}

void TSession::CheckHostQuiet() {
  const DWORD now = GetTickCount();
  if (quietDeadline_ != 0 && DeadlinePassed(quietDeadline_, now)) {
    quietDeadline_ = 0;
    events_->AsyncNotify(NEV_HOSTQUIET, 0, 0);
    return;
  }
  if (intervalDeadline_ != 0 && DeadlinePassed(intervalDeadline_, now)) {
    events_->AsyncNotify(NEV_HOSTQUIET, 1, 0);
    intervalDeadline_ = now + static_cast<DWORD>(properties_->HostQuietInterval);
  }
}

}  // namespace ql
