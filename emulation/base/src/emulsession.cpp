/*
 * Runs the life of one emulation session: Open builds its helpers and the module's emulation,
 * Close takes them down, and the calls between go to the emulation when there is one. Load and
 * Save first refresh the kernel's definitions, which name the key file, then handle the key map,
 * the emulation's own settings and the session properties. Flags such as outputPending_ and
 * typedTextWaiting_ are shared with the host input and keyboard paths, so Notify and Reset also
 * steer when those go on.
 */
#include "emulbase/emulsession.h"

#include <new>
#include <numeric>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/moduleexports.h"
#include "emulbase/apmservice.h"
#include "emulbase/emulmodule.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "platform/files.h"
#include "text/utf16.h"
#include "utf8decoder.h"

namespace ql {

namespace {

// The configuration file is there and may be read.
bool CanReadFile(const char16_t* file) {
  if (!file || !*file) return false;
  // Sharing for read and write lets the check succeed while another program holds the file open
  // for writing, if that program shares it too.
  HANDLE handle =
      CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

}  // namespace

EmulSession::EmulSession(EmulModule& module, std::unique_ptr<TKernelInterface> kernel)
    : module_(module),
      descriptor_(module.Descriptor()),
      sessionProperties_(descriptor_.ModuleName),
      kernel_(std::move(kernel)),
      defs_(std::make_unique<ModuleDefs>()),
      utf8_(std::make_unique<ql::Utf8Decoder>()) {
  kernel_->SetOwner(this);
  const auto& tables = module_.Tables().Sequences();
  // Each session takes its own copy of the printable tables, while the compiled tables stay shared
  // through the module.
  for (const ql::CompiledSequenceTable& table : tables) printable_.push_back(table.printable);
  overSequences_.assign(tables.size(), ql::PrintableTable{});
  unmatchedHandlers_.assign(tables.size(), nullptr);
  // A function missing from the module's table becomes IgnoreSequence, so dispatch_ holds no null
  // entry.
  for (const ControlFunction function : module_.Tables().Dispatch())
    dispatch_.push_back(function ? function : &IgnoreSequence);
  collector_.SetAllowEmptyParameters(descriptor_.Description.allowEmptyParameters);
  // Starts as the identity map: entry 65 holds 65.
  std::iota(displayMap_.begin(), displayMap_.end(), u'\0');
}

EmulSession::~EmulSession() = default;

TDebugLog* EmulSession::TraceLog() { return module_.TraceLog(); }

int32_t EmulSession::Open() {
  messageHandlers_ = std::make_unique<TMessageHandlers>(this);
  static const TMessageHandlerEntry kHandlers[] = {
      {kEmMsgReadModuleSection, &EmulSession::ReadModuleSection},
      {kEmMsgSelectCharMapSet, &EmulSession::SelectCharMapSet},
      {0, nullptr},
  };
  messageHandlers_->Add(kHandlers);
  workArea_ = std::make_unique<uint8_t[]>(kWorkAreaBytes);
  oneByte_ = std::make_unique<uint8_t>(0);
  printer_ = std::make_unique<ApmService>(*this);
  StartEmulation();
  return TE_OK;
}

void EmulSession::StartEmulation() {
  // Selects the session's own run buffer before the emulation is made, so a buffer the emulation
  // sets while being created is not overwritten here.
  SetTextBuffer(nullptr, 0);
  if (descriptor_.CreateEmulation) {
    try {
      emulation_ = descriptor_.CreateEmulation(*this);
    } catch (const std::bad_alloc&) {
      emulation_.reset();
    }
  }
  // Keys, tabs and the parser come from the module's descriptor, so a
  // session whose emulation could not be made still maps keys and sends.
  InitKeyHandling();
  tabs_ = std::make_unique<TabStops>();
  tabs_->InitFromList(descriptor_.Description.defaultTabs);
  InitCollector();
  // Clears the hooks and the filter table, including any set while the emulation was being
  // created; those it sets in Start, below, remain.
  ResetParser();
  if (!emulation_) return;
  if (descriptor_.EmSwitchNotify4) kernel_->Call(kernel_->ExpEventEnable, 0, kEventFlagPeriodicNotify, 1);
  if (descriptor_.EmSwitchStart) emulation_->Start();
}

void EmulSession::InitKeyHandling() {
  keyMap_ = std::make_unique<EmulKeyMap>(*this);
  keyMap_->Install(descriptor_.DefaultKeyMap);
  keysSuspended_ = 0;
  lastShiftState_ = 0;
  // All sixteen low bits count at first; KeybPress reports a shift change only for bits in this
  // mask.
  shiftMask_ = 0xFFFF;
  keyStrings_.Clear();
}

void EmulSession::Close() {
  messageHandlers_.reset();
  // Stop runs while the key map, tabs, work area and printer still exist, so the emulation can use
  // them a last time.
  if (descriptor_.EmSwitchStop && emulation_) emulation_->Stop();
  keyStrings_.Clear();
  keyMap_.reset();
  tabs_.reset();
  oneByte_.reset();
  workArea_.reset();
  filterPasses_ = nullptr;
  if (printer_) printer_->Stop(true);
  printer_.reset();
  emulation_.reset();
  // These follow the release of the emulation because the run tables depend on it: with emulation_
  // null, RefreshRunBytes computes them as unfiltered.
  RefreshDispatch();
  RefreshRunBytes();
}

void EmulSession::RefreshDefs(uint64_t value1, uint64_t value2) {
  const ModuleDefs* defs = nullptr;
  // When the call fails or gives no definitions, the previous ones stay in use.
  if (kernel_->Call(kernel_->ExpGetEmulDefs, TE_FAIL, &defs, value1, value2) == TE_OK && defs) *defs_ = *defs;
}

int32_t EmulSession::Load(const char16_t* configFile, uint64_t value1, uint64_t value2) {
  RefreshDefs(value1, value2);
  LoadKeyMap(defs_->texts[kModuleDefsKeyFile]);
  // The key map is loaded by now even without an emulation or a readable file, and neither of
  // these counts as a failure.
  if (!emulation_ || !CanReadFile(configFile)) return TE_OK;
  emulation_->Load(configFile);
  LoadSessionProperties(configFile);
  emulation_->AfterLoad(configFile, value1);
  return TE_OK;
}

void EmulSession::LoadSessionProperties(const char16_t* file) {
  // A missing key gives its default; a missing "EmErrorMode" keeps the
  // sequence mode.
  sessionProperties_.SetDefaults(-1);
  sessionProperties_.EmErrorMode = GetSequenceMode();
  sessionProperties_.Load(ql::View(file), -1);
  const std::u16string& tabs = sessionProperties_.ColumnTabs;
  // An empty value from the file is treated like the default, kKeepColumnTabs.
  tabs_->LoadColumnTabs(tabs.empty() ? TEmulSessionProperties::kKeepColumnTabs : std::u16string_view(tabs));
  SetSequenceMode(sessionProperties_.EmErrorMode);
}

int32_t EmulSession::Save(const char16_t* configFile) {
  RefreshDefs(0, 0);
  SaveKeyMap(defs_->texts[kModuleDefsKeyFile]);
  if (emulation_) emulation_->Save(configFile);
  SaveSessionProperties(configFile);
  return TE_OK;
}

void EmulSession::SaveSessionProperties(const char16_t* file) {
  // The live values are held by the tab stops and the sequence mode, so they are copied into the
  // properties before writing.
  sessionProperties_.ColumnTabs = tabs_->SaveColumnTabs();
  sessionProperties_.EmErrorMode = GetSequenceMode();
  sessionProperties_.Save(ql::View(file), -1);
}

void EmulSession::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  if (emulation_) emulation_->SetDefaults(value1, value2, value3);
  ResetKeyMap();
}

bool EmulSession::HasChanged() { return emulation_ && emulation_->HasChanged(); }

// Without packet support in the module, or without an emulation, packet mode is switched off and
// the connection allowed. Otherwise the kernel must both offer the capability query and accept the
// module's packet type; a refusal leaves packet mode as it was.
bool EmulSession::OkToConnect() {
  if (!descriptor_.EmSwitchPacket || !emulation_) {
    kernel_->Call(kernel_->ExpCommSetPacketMode, 0, uint64_t{0}, uint8_t{0}, uint64_t{0});
    return true;
  }
  if (!kernel_->ExpCommPacketCapable) return false;
  const uint32_t type = static_cast<uint32_t>(descriptor_.EmPacketType);
  const uint8_t capable = kernel_->Call(kernel_->ExpCommPacketCapable, uint8_t{0}, uint64_t{0}, type);
  if (capable) kernel_->Call(kernel_->ExpCommSetPacketMode, 0, uint64_t{0}, uint8_t{1}, uint64_t{type});
  return capable != 0;
}

void EmulSession::Notify(int32_t type, uint64_t value1, uint64_t value2) {
  if (type == kEmNotifyOutputSent) {
    // Also lets DisplayString run a deferred data hook, which it holds back while output is
    // pending.
    outputPending_ = false;
    if (typedTextWaiting_) {
      typedTextWaiting_ = false;
      EventEnable(kEventFlagKeyStrings, 1);
    }
  } else if (type == kEmNotifyPeriodic && descriptor_.EmSwitchNotify4 && emulation_) {
    emulation_->PeriodicNotify(type, value1, value2);
  }
  // Reached for every type, so a periodic notification can arrive at the emulation twice, through
  // PeriodicNotify and here.
  if (emulation_) emulation_->Notify(type);
}

void EmulSession::Reset(uint64_t value1, uint64_t value2, uint64_t value3) {
  if (emulation_) emulation_->Reset(value1, value2, value3);
  // The printer exists only from Open to Close, so Reset needs an open session.
  printer_->Stop(true);
  EventEnable(kEventFlagKeyStrings, 1);
  EventEnable(kEventFlagKeyPresses, 1);
  EventEnable(kEventFlagHostInput, 1);
  // The flags are set after the emulation's own Reset and override what it left in them. Queued
  // input and installed hooks stay, unlike in ResetParser.
  hostInput_ = 1;
  xoffSent_ = false;
  outputPending_ = false;
  typedTextWaiting_ = false;
  messageText_.clear();
}

void EmulSession::ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) {
  if (emulation_) emulation_->ClearScreen(value1, value2, value3);
}

}  // namespace ql
