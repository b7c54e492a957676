// Display enhancements (field attributes that run from where they are set
// to the next enhancement start), the line-drawing set switched the same
// way, and display-functions mode.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "termhp/hpem.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {

void HPEm::SetEnhancement(uint32_t index) {
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  if (!memory_.Allocated()) return;
  if (Format != 0 && ((index & kSecurityBit) != 0 || memory_.Protected(line, column))) {
    Session().Beep();
    return;
  }
  if (column > 0 && memory_.Char(line, column - 1) == u'\0') FillNullsBefore(line, column);
  const int32_t lastText = memory_.MarkRun(line, column, ~kEnhancementBits, index & kEnhancementBits);
  if (lastText < column || !displayEnabled_) return;
  screen_.ModifyAttributes({cursorRow_, column}, {cursorRow_, lastText}, EnhancementAttribute(index),
                           kWholeAttributeMask);
}

void HPEm::SetLineDrawing(bool on) {
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  if (!memory_.Allocated()) return;
  const uint32_t enhancement = memory_.Enhancement(line, column);
  const int32_t lastText = memory_.MarkRun(line, column, ~(kEnhancementBits | kFlagLineDrawing),
                                           enhancement | (on ? kFlagLineDrawing : 0));
  if (lastText < column || !displayEnabled_) return;
  for (int32_t at = column; at <= lastText; ++at) rowChars_[at - column] = DisplayChar(line, at);
  screen_.WriteCells({cursorRow_, column}, {cursorRow_, lastText}, rowChars_.data(), memory_.LineAttrs(line) + column);
}

void HPEm::SetDisplayFunctions(bool on) {
  DisplayFns = on ? 1 : 0;
  // Only HP mode's own sets switch; record mode and the VT modes keep
  // theirs.
  const int32_t set = Session().CurrentSequenceTable();
  if (vtMode_ != kHpMode) return;
  if (set == kHpSet || set == kDisplayFunctionsSet) Session().SelectSequenceTable(on ? kDisplayFunctionsSet : kHpSet);
  if (on)
    Session().SelectCharMap(charSets_[kDisplayFunctionsMap], 0, false);
  else
    Session().SelectCharMap(charSets_[kStandardMap], 0, true);
}

}  // namespace ql::termhp
