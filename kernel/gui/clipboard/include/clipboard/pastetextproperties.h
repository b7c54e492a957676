// The settings of a timed paste, kept with the session configuration in
// the section "Clipboard": the texts that stand for line ends, field
// separators, and the paste's start and end, whether pasted text runs as
// key macros, and the delays after each line and each character.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

class TPasteTextProperties : public TPropertySet {
 public:
  TPasteTextProperties(void* owner, TPropertyEventSink* eventSink);
  ~TPasteTextProperties() override;

  // Every value back to its default, whatever the group.
  void SetDefaults(int32_t group) override;

  std::u16string PasteEOL;
  std::u16string PasteEOF;
  std::u16string PasteFieldSep;
  std::u16string PasteStart;
  std::u16string PasteEnd;
  bool ProcessPasteMacros;
  // Milliseconds.
  int32_t PasteLineDelay;
  int32_t PasteCharDelay;
};

}  // namespace ql
