// The state of the HP terminal's VT100 and VT52 personalities: a small VT
// engine straight on the kernel's screen (24 text rows and a status row
// below them), with its cursor, scroll region, origin and wrap modes,
// character-set designations and attributes. HP display memory keeps its
// contents meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include "api/cellattr.h"
#include "termhp/hpcharsets.h"

namespace ql::termhp {

struct VtState {
  // WrapMode, LfScroll.
  static constexpr int32_t kWrapOff = 0;
  static constexpr int32_t kWrapOn = 2;
  static constexpr int32_t kLfScrolls = 3;
  // GL, GR: which of G0 and G1 a half of the codes shows.
  static constexpr int32_t kG0 = 0;
  static constexpr int32_t kG1 = 1;

  int32_t columns = 80;
  // The rows with the status row, and the text rows (the origin region's
  // height in origin mode).
  int32_t rows = 25;
  int32_t screenRows = 24;
  // The cursor, its row counted from the origin.
  int32_t row = 0;
  int32_t column = 0;
  int32_t scrollTop = 0;
  int32_t scrollBottom = 23;
  bool originMode = false;
  int32_t originOffset = 0;
  int32_t wrapMode = kWrapOff;
  int32_t lfScroll = kLfScrolls;
  bool pendingWrap = false;
  // The SGR bits (1 reverse, 2 underline, 4 blink, 8 bold) and the cell
  // attribute of new text they give.
  uint32_t attributeBits = 0;
  CellAttr attribute{0, 0, 7};
  int32_t g0 = kAsciiSet;
  int32_t g1 = kAsciiSet;
  int32_t gl = kG0;
  int32_t gr = kG1;
  // VT52's graphics (ESC F): the special graphics over every code.
  bool vt52Graphics = false;
  // ESC 7's record.
  struct Saved {
    int32_t row = 0;
    int32_t column = 0;
    uint32_t attributeBits = 0;
    int32_t g0 = kAsciiSet;
    int32_t g1 = kAsciiSet;
    int32_t gl = kG0;
    int32_t gr = kG1;
  };
  Saved saved;
  // ESC [ 5 i: host data to the printer; the sequence mode it put aside.
  bool printerController = false;
  int32_t printerSequenceMode = 0;
  // ESC [ 2 h: the keyboard's keys are not taken.
  bool keyboardLocked = false;
  std::u16string statusText = u"VT100 mode";
};

}  // namespace ql::termhp
