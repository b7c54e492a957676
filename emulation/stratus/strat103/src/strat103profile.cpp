/*
 * Builds the STRAT103's profile once and hands it to the engine. MakeProfile starts from a default
 * StratusProfile and fills in names, key tables, reset values, behaviour, mode-line positions and
 * the parser's tables. The result initialises kProfile, which Descriptor passes to
 * StratusModuleDescriptor as a template argument, so the descriptor is bound to this one object.
 */
#include "strat103/strat103profile.h"

#include "stratus/stratuskeys.h"
#include "stratus/stratusmodule.h"
#include "stratus/stratussequences.h"

namespace ql::stratus::strat103 {
namespace {

// U+2502 at 0, then every fifth position from 4; the communication mode
// first, write-protect and the dim swap shown too.
constexpr int8_t kSeparators[] = {0, 4, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 59, 64};

StratusProfile MakeProfile() {
  StratusProfile profile;
  profile.shortName = u"strat103";
  profile.moduleWord = u"STRAT103";
  profile.terminalName = u"Stratus STRAT103";
  profile.helpFile = u"strat103";
  profile.identity = u"STRAT103 1.06    3\r";
  profile.terminalTypes[0] = u"strat103";
  profile.startFailureCaption = u"Initializing Stratus STRAT103 Emulation";
  profile.errorCaption = u"Stratus STRAT103 Emulation Error";
  profile.keys = Strat103KeyTables();
  profile.reset = {.enhancements = true, .upperInfoLine = false};
  profile.behaviour = {
      .logicalRows = false,
      .upperInfoLine = false,
      .directUserLine = true,
      .loadKeyStrings = false,
      .enhancedPageSize = true,
      .erasureKeepsWriteProtect = true,
  };
  // Each text starts one position after a separator, as print does at 5 after the separator at 4.
  // The exception is pageMode: 23 shares the stretch between 19 and 24 with insert at 20. Move a
  // text and its separator together.
  profile.modeText = {
      .separators = kSeparators,
      .print = 5,
      .monitor = 10,
      .edit = 15,
      .insert = 20,
      .pageMode = 23,
      .lock = 25,
      .protect = 30,
      .graphics = 35,
      .comm = 1,
      .writeProtect = 40,
      .dimSwap = 45,
      .send = 50,
  };
  // The sequence and dispatch tables are a pair: sequences name dispatch indexes, and the row
  // selection at 45 shifts the later ones up by one.
  profile.sequences = ScreenRowsSequenceTables();
  profile.dispatch = ScreenRowsDispatchTable();
  return profile;
}

}  // namespace

const StratusProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return StratusModuleDescriptor<kProfile>(); }

}  // namespace ql::stratus::strat103
