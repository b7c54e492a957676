#include "tele955/tele955profile.h"

#include "stratus/stratuskeys.h"
#include "stratus/stratusmodule.h"
#include "stratus/stratussequences.h"

namespace ql::stratus::tele955 {
namespace {

// The STRAT102's keyboard, tables and status line; the erase routines and
// the end of the screen follow the identity in force.
StratusProfile MakeProfile() {
  StratusProfile profile;
  profile.shortName = u"tele955";
  profile.moduleWord = u"TELE955";
  profile.terminalName = u"TeleVideo 955";
  profile.helpFile = u"tele955";
  profile.identity = u"955 R.0,1\r";
  profile.terminalTypes[0] = u"tele955";
  profile.startFailureCaption = u"Initializing TeleVideo Emulation";
  profile.errorCaption = u"TeleVideo Emulation Error";
  profile.keys = Strat102KeyTables();
  profile.behaviour.erasureKeepsWriteProtect = true;
  profile.behaviour.erasureProtectsByIdentity = true;
  profile.behaviour.erasureKeepsProtectMode = true;
  profile.behaviour.nextPageByIdentity = true;
  profile.sequences = SequenceTables();
  profile.dispatch = DispatchTable();
  return profile;
}

}  // namespace

const StratusProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return StratusModuleDescriptor<kProfile>(); }

}  // namespace ql::stratus::tele955
