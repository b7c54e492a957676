// What one emulation module is, written once per module: its names, the
// switches that decide which optional operations of the emulation the base
// calls, its sequence tables with the control function of each handler, its
// key tables and the factory of its emulation object. Read-only at run time.
//
// A module names its control functions by member:
//   constexpr ql::DispatchEntry kDispatch[] = {
//       {kCursorPosition, ql::Control<&MyEmulation::CursorPosition>}, ...};
// and each handler number of its sequence patterns must have one. A member
// that reads the sequence's parameters takes them as its argument
// (`void CursorPosition(const ControlParameters& parameters)`); one that
// reads none takes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "emulbase/controlparameters.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/keys.h"
#include "emulbase/sequencetable.h"

namespace ql {

// A control function called on the session's emulation object with the
// parameters of the sequence that called it.
using ControlFunction = void (*)(EmulWrapperBase& emulation, const ControlParameters& parameters);

template <typename>
struct ControlFunctionClass;
template <typename Class>
struct ControlFunctionClass<void (Class::*)()> {
  using type = Class;
  static constexpr bool kReadsParameters = false;
};
template <typename Class>
struct ControlFunctionClass<void (Class::*)(const ControlParameters&)> {
  using type = Class;
  static constexpr bool kReadsParameters = true;
};

template <auto Member>
void CallControlFunction(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  using Function = ControlFunctionClass<decltype(Member)>;
  using Class = typename Function::type;
  static_assert(std::is_base_of_v<EmulWrapperBase, Class>);
  if constexpr (Function::kReadsParameters) {
    (static_cast<Class&>(emulation).*Member)(parameters);
  } else {
    (static_cast<Class&>(emulation).*Member)();
  }
}

// The control function that calls a member of the module's emulation class.
template <auto Member>
inline constexpr ControlFunction Control = &CallControlFunction<Member>;

// The control function that first calls `Settle`, a member without
// parameters (one that sends text the module holds back to the display,
// say), then the member.
template <auto Settle, auto Member>
void SettleThenCallControlFunction(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  using Class = typename ControlFunctionClass<decltype(Settle)>::type;
  static_assert(!ControlFunctionClass<decltype(Settle)>::kReadsParameters);
  (static_cast<Class&>(emulation).*Settle)();
  CallControlFunction<Member>(emulation, parameters);
}
template <auto Settle, auto Member>
inline constexpr ControlFunction SettledControl = &SettleThenCallControlFunction<Settle, Member>;

// For handlers whose sequence is recognised and discarded.
inline void IgnoreSequence(EmulWrapperBase& /*emulation*/, const ControlParameters& /*parameters*/) {}

struct DispatchEntry {
  uint16_t handler;
  ControlFunction function;
};

struct EmulationDescription {
  const char16_t* name = u"";
  const char16_t* secondName = u"";
  // Lets the parser skip an empty numeric parameter ("CSI ; 5 H").
  bool allowEmptyParameters = false;
  // Columns counted from 0; a negative column ends the list.
  std::span<const int32_t> defaultTabs;
};

struct EmModuleDescriptor {
  // The module's file name without extension ("strat105"), for EmValidate.
  const char16_t* ShortName = u"";
  // The module word ("STRAT105"): names the module's sections in
  // configuration, keyboard and character-map files.
  const char16_t* ModuleName = u"";
  // Answered to message 8396.
  const char16_t* VersionText = u"4.8.1.3848";

  bool EmSwitchStart = false;
  bool EmSwitchStop = false;
  bool EmSwitchFilterChar = false;
  bool EmSwitchWriteText = false;
  bool EmSwitchFilterKey = false;
  bool EmSwitchOutChar = false;
  bool EmSwitchShiftState = false;
  bool EmSwitchNotify4 = false;
  bool EmSwitchPacket = false;
  int32_t EmPacketType = 0;
  bool EmSwitchKeyStringHook = false;

  std::span<const SequenceTableSource> EmSequenceTables;
  std::span<const DispatchEntry> EmDispatchTable;
  int32_t EmKeyStringTableCount = 0;

  EmulationDescription Description;
  // Ends at a pair whose PC key is 0.
  const KeyPair* DefaultKeyMap = nullptr;
  // Ends at a negative key; null when the module has no key names.
  const EmKeyListEntry* KeyNames = nullptr;
  // Handed out unread (EmKeyMapMngr request 8).
  const void* SecondKeyTable = nullptr;

  // The session's emulation object; null when it cannot be made.
  std::unique_ptr<EmulWrapperBase> (*CreateEmulation)(EmulSession& session) = nullptr;
};

// The factory of an emulation class constructed from its session.
template <typename Emulation>
std::unique_ptr<EmulWrapperBase> CreateEmulationOf(EmulSession& session) {
  return std::make_unique<Emulation>(session);
}

// Defined once by every emulation module: its descriptor, which the Em*
// exports serve.
const EmModuleDescriptor& ThisEmulationModule();

}  // namespace ql
