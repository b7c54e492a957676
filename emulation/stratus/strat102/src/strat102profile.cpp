/*
 * Gathers the terminal's texts, key tables, sequence tables and dispatch table in one profile,
 * built during static initialisation and bound at compile time to the shared engine's module
 * descriptor.
 */
#include "strat102/strat102profile.h"

#include "stratus/stratuskeys.h"
#include "stratus/stratusmodule.h"
#include "stratus/stratussequences.h"

namespace ql::stratus::strat102 {
namespace {

StratusProfile MakeProfile() {
  StratusProfile profile;
  profile.shortName = u"strat102";
  profile.moduleWord = u"STRAT102";
  profile.terminalName = u"Stratus STRAT102";
  profile.helpFile = u"strat102";
  profile.identity = u"STRAT102 1.0,2\r";
  // Slot 0 is the one set here; further slots keep StratusProfile's defaults.
  profile.terminalTypes[0] = u"strat102";
  profile.startFailureCaption = u"Initializing Stratus STRAT102 Emulation";
  profile.errorCaption = u"Stratus STRAT102 Emulation Error";
  profile.keys = Strat102KeyTables();
  profile.sequences = SequenceTables();
  profile.dispatch = DispatchTable();
  return profile;
}

}  // namespace

const StratusProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return StratusModuleDescriptor<kProfile>(); }

}  // namespace ql::stratus::strat102
