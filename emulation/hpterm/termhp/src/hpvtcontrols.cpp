// The control functions of sequence set 2 in the VT100 and VT52 modes, and
// set 3's end of the printer controller. Each acts only in the mode it
// belongs to: a VT52 sequence does nothing in VT100 mode and the other way
// round, and none does anything in HP mode.
#include <algorithm>
#include <string>

#include "api/terminalmodes.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/tabstops.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {
namespace {

// The answers of the identification and the reports.
constexpr std::u16string_view kVt100Identity = u"\x1b[?1;2c";
constexpr std::u16string_view kVt52Identity = u"\x1b/Z";
// ESC Y's row and column come as characters from the blank on.
constexpr int32_t kVt52AddressBase = 32;
// ESC, "Y" before ESC Y's row and column; ESC and "(" or ")" before the set.
constexpr size_t kVt52Address = 2;
constexpr size_t kDesignated = 2;
// What the cursor report's row and column are written with.
constexpr size_t kReportDigits = 3;

// Pads with zeros on the left: 5 becomes "005" and 132 stays "132". A longer number is kept whole.
std::u16string Digits(int32_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < kReportDigits) digits.insert(0, kReportDigits - digits.size(), '0');
  return std::u16string(digits.begin(), digits.end());
}

// The question mark counts wherever it stands in the sequence; it separates DEC's private modes
// and reports from the ANSI ones of the same number.
bool IsPrivate(const ControlParameters& parameters) {
  return parameters.sequence.find(u'?') != std::u16string_view::npos;
}

// ESC # n: the line attribute of the cursor's line.
constexpr uint8_t kLineAttributes[] = {
    /* 3 */ kLineDoubleWidth | kLineDoubleHeightTop,
    /* 4 */ kLineDoubleWidth | kLineDoubleHeightBottom,
    /* 5 */ 0,
    /* 6 */ kLineDoubleWidth,
};

}  // namespace

// One field holds the mode, so VT100, VT52 and HP mode exclude each other. The handlers below ask
// these three before they touch any state.
bool HPEmEx::InVt100() const { return vtMode_ == kVt100Mode; }
bool HPEmEx::InVt52() const { return vtMode_ == kVt52Mode; }
bool HPEmEx::InVtMode() const { return vtMode_ != kHpMode; }

void HPEmEx::SendVtAnswer(std::u16string_view text) {
  // The copy supplies the terminating null that c_str() promises and a string view does not.
  Session().SendString(std::u16string(text).c_str(), EmulSession::kSourceAnswer);
}

// ---- the control characters -----------------------------------------------------------------

void HPEmEx::OnVtBell() {
  if (InVtMode()) Session().Beep();
}

void HPEmEx::OnVtEnquiry() {
  if (InVtMode() && EnqACK != 0) SendReply(std::u16string(1, kAck));
}

void HPEmEx::OnVtShift(const ControlParameters& parameters) {
  if (!InVt100()) return;
  // SO picks G1 and any other final character G0. Only the choice is stored here; ApplyVtCharSets
  // has to follow each change of gl, gr, g0, g1 or vt52Graphics in these handlers.
  vt_.gl = parameters.Final() == kSo ? VtState::kG1 : VtState::kG0;
  ApplyVtCharSets();
}

void HPEmEx::OnVtTab() {
  if (InVtMode()) VtTab();
}

void HPEmEx::OnVtLineFeed() {
  if (InVtMode()) VtLineFeed();
}

void HPEmEx::OnVtCarriageReturn() {
  if (!InVtMode()) return;
  vt_.column = 0;
  // The carriage return drops a wrap still pending from the last column along with the column
  // itself.
  vt_.pendingWrap = false;
  VtPlaceCursor();
}

void HPEmEx::OnVtBackspace() {
  if (InVtMode()) VtLeft(1);
}

// ---- ESC and one character ----------------------------------------------------------------------

void HPEmEx::OnVtEscape(const ControlParameters& parameters) {
  using Action = void (*)(HPEmEx& terminal);
  // One letter with its action in each mode; a null action means that the mode ignores the letter.
  struct EscapeEntry {
    char16_t letter;
    Action vt100;
    Action vt52;
  };
  // The same letter can differ by mode: D moves down a line in VT100 mode but left in VT52 mode,
  // and H sets a tab stop in one and homes the cursor in the other. The flag given to VtUp and
  // VtDown is true for the index and line functions (D, E, I, M) and false for plain cursor
  // movement (A, B). "<" leads from VT52 to VT100 mode; the way back is the reset of the ANSI mode
  // in SetVtModes.
  static constexpr EscapeEntry kEscapes[] = {
      {u'A', nullptr, [](HPEmEx& t) { t.VtUp(1, false); }},
      {u'B', nullptr, [](HPEmEx& t) { t.VtDown(1, false); }},
      {u'C', [](HPEmEx& t) { t.VtRight(1); }, [](HPEmEx& t) { t.VtRight(1); }},
      {u'D', [](HPEmEx& t) { t.VtDown(1, true); }, [](HPEmEx& t) { t.VtLeft(1); }},
      {u'E',
       [](HPEmEx& t) {
         // The column is set first so that the single VtDown call moves from the start of the
         // line.
         t.vt_.column = 0;
         t.VtDown(1, true);
       },
       nullptr},
      {u'F', nullptr,
       [](HPEmEx& t) {
         t.vt_.vt52Graphics = true;
         t.ApplyVtCharSets();
       }},
      {u'G', nullptr,
       [](HPEmEx& t) {
         t.vt_.vt52Graphics = false;
         t.ApplyVtCharSets();
       }},
      {u'H', [](HPEmEx& t) { t.Session().Tabs().Set(t.vt_.column); }, [](HPEmEx& t) { t.VtAbsolute(0, 0); }},
      {u'I', nullptr, [](HPEmEx& t) { t.VtUp(1, true); }},
      {u'J', nullptr, [](HPEmEx& t) { t.VtErase(true, 0); }},
      {u'K', nullptr, [](HPEmEx& t) { t.VtErase(false, 0); }},
      {u'M', [](HPEmEx& t) { t.VtUp(1, true); }, nullptr},
      {u'Z', [](HPEmEx& t) { t.SendVtAnswer(kVt52Identity); }, [](HPEmEx& t) { t.SendVtAnswer(kVt52Identity); }},
      {u'c', [](HPEmEx& t) { t.ResetVt(); }, nullptr},
      {u'~',
       [](HPEmEx& t) {
         t.vt_.gr = VtState::kG1;
         t.ApplyVtCharSets();
       },
       [](HPEmEx& t) {
         t.vt_.gr = VtState::kG1;
         t.ApplyVtCharSets();
       }},
      {u'=', [](HPEmEx& t) { t.SetVtKeypad(true); }, [](HPEmEx& t) { t.SetVtKeypad(true); }},
      {u'>', [](HPEmEx& t) { t.SetVtKeypad(false); }, [](HPEmEx& t) { t.SetVtKeypad(false); }},
      {u'<', nullptr, [](HPEmEx& t) { t.SwitchVtPersonality(kVt100Mode); }},
      {u'7', [](HPEmEx& t) { t.SaveVtCursor(); }, nullptr},
      {u'8', [](HPEmEx& t) { t.RestoreVtCursor(); }, nullptr},
  };
  if (!InVtMode()) return;
  for (const EscapeEntry& entry : kEscapes)
    if (entry.letter == parameters.Final()) {
      // HP mode is ruled out above, so whatever is not VT52 here is VT100.
      const Action action = InVt52() ? entry.vt52 : entry.vt100;
      if (action) action(*this);
      return;
    }
}

void HPEmEx::ResetVt() {
  vt_.lfScroll = VtState::kLfScrolls;
  vt_.wrapMode = VtState::kWrapOff;
  // The same flag is switched by the ANSI new line mode in SetVtModes, so the later of the two
  // decides.
  LfToCrLf = true;
  SetVtColumns(80);
}

// The keypad has two sets of key strings. Both flags are written on each call so that exactly one
// set is enabled.
void HPEmEx::SetVtKeypad(bool application) {
  keyStrings_[kVtKeypadApplication].enabled = application ? 1 : 0;
  keyStrings_[kVtKeypadNumeric].enabled = application ? 0 : 1;
}

void HPEmEx::SaveVtCursor() {
  // The values are matched by position, so this list must follow the order of the members of
  // VtState::Saved.
  vt_.saved = {vt_.row, vt_.column, vt_.attributeBits, vt_.g0, vt_.g1, vt_.gl, vt_.gr};
}

// Puts back what SaveVtCursor stored. The four character set fields are all in place before the
// one ApplyVtCharSets call, which would otherwise work from a mix of old and saved sets. The
// cursor is moved last.
void HPEmEx::RestoreVtCursor() {
  const VtState::Saved& saved = vt_.saved;
  SetVtAttributeBits(saved.attributeBits);
  vt_.g0 = saved.g0;
  vt_.g1 = saved.g1;
  vt_.gl = saved.gl;
  vt_.gr = saved.gr;
  ApplyVtCharSets();
  VtAbsolute(saved.row, saved.column);
}

void HPEmEx::OnVtAddress(const ControlParameters& parameters) {
  // The sequence must hold four characters: ESC, "Y", the row and the column. A shorter one is
  // ignored, which keeps both reads below inside the view.
  if (!InVt52() || parameters.sequence.size() < kVt52Address + 2) return;
  // For ESC Y % * the characters are 37 and 42, which gives row 5 and column 10, both counted from
  // 0.
  VtAbsolute(parameters.sequence[kVt52Address] - kVt52AddressBase, parameters.sequence[kVt52Address + 1] - kVt52AddressBase);
}

void HPEmEx::OnVtDesignate(const ControlParameters& parameters) {
  // The set is the third character, so the sequence needs at least three.
  if (!InVt100() || parameters.sequence.size() <= kDesignated) return;
  const char16_t set = parameters.sequence[kDesignated];
  // A reference, so that the assignments below land directly in the G0 or G1 field. A set other
  // than "0", "A" or "B" leaves the earlier designation as it was.
  int32_t& designated = parameters.sequence[1] == u'(' ? vt_.g0 : vt_.g1;
  if (set == u'0')
    designated = kSpecialGraphicsSet;
  else if (set == u'A' || set == u'B')
    designated = kAsciiSet;
  ApplyVtCharSets();
}

void HPEmEx::OnVtLineSize(const ControlParameters& parameters) {
  if (!InVt100()) return;
  const char16_t n = parameters.Final();
  if (n >= u'3' && n <= u'6') {
    const int32_t row = VtScreenRow();
    // The table starts at "3", so ESC # 6 reads entry 3, double width. The row comes from
    // VtScreenRow because vt_.row counts from the origin, while the attribute belongs to a row of
    // the screen.
    screen_.SetLineAttribute(row, row, kLineAttributes[n - u'3']);
    return;
  }
  // ESC # 8: every text row single width and full of "E", the region the
  // whole screen, the cursor home.
  screen_.SetLineAttribute(0, kTextRows - 1, 0);
  // Origin mode goes off before the cursor is sent home, so that row 0 at the end means the top of
  // the screen and not the top of a region.
  SetVtOriginMode(false);
  vt_.scrollTop = 0;
  vt_.scrollBottom = kTextRows - 1;
  screen_.ClearRows(0, kTextRows - 1, NormalAttribute(), u'E');
  VtAbsolute(0, 0);
}

// ---- ESC [ ------------------------------------------------------------------------------------------

void HPEmEx::OnVtHome() {
  if (InVt100()) VtAbsolute(0, 0);
}

void HPEmEx::OnVtCursorPosition(const ControlParameters& parameters) {
  if (!InVt100()) return;
  // The host counts from 1 and the terminal state from 0: ESC [ 5 ; 10 H goes to row 4, column 9.
  // With a row alone the column is the first.
  const int32_t row = parameters.CountAt(0) - 1;
  VtAbsolute(row, parameters.count > 1 ? parameters.CountAt(1) - 1 : 0);
}

void HPEmEx::OnVtRowAbsolute(const ControlParameters& parameters) {
  // The current column is passed back unchanged; OnVtColumnAbsolute does the same with the row.
  if (InVtMode()) VtAbsolute(parameters.CountAt(0) - 1, vt_.column);
}

void HPEmEx::OnVtColumnAbsolute(const ControlParameters& parameters) {
  if (InVtMode()) VtAbsolute(vt_.row, parameters.CountAt(0) - 1);
}

void HPEmEx::OnVtPrivateSave(const ControlParameters& parameters) {
  if (InVtMode() && parameters.Number(0) == 0) VtAbsolute(0, 0);
}

void HPEmEx::OnVtDeviceAttributes(const ControlParameters&) {
  if (InVt52())
    SendVtAnswer(kVt52Identity);
  else if (InVt100())
    SendReply(kVt100Identity);
}

void HPEmEx::OnVtDeviceStatus(const ControlParameters& parameters) {
  if (!InVt100()) return;
  const int32_t n = parameters.Number(0);
  if (IsPrivate(parameters)) {
    if (n == 15) SendVtAnswer(u"\x1b[?10n");
  } else if (n == 5) {
    SendVtAnswer(u"\x1b[0n");
  } else if (n == 6) {
    // Reports positions counted from 1, three digits each: row 4 and column 9 go out as "005;010".
    // The row is the one counted from the origin, as vt_.row holds it.
    SendVtAnswer(u"\x1b[" + Digits(vt_.row + 1) + u";" + Digits(vt_.column + 1) + u"R");
  }
}

// Looks the final character up in a table and runs its action; a letter not listed does nothing.
// Repeat counts are read with CountAt, while parameters that select a variant, as for J, K, c, g
// and i, are read with Number, where 0 is a choice of its own.
void HPEmEx::OnVtControl(const ControlParameters& parameters) {
  using Action = void (*)(HPEmEx& terminal, const ControlParameters& parameters);
  struct ControlEntry {
    char16_t letter;
    Action run;
  };
  static constexpr ControlEntry kControls[] = {
      {u'A', [](HPEmEx& t, const ControlParameters& p) { t.VtUp(p.CountAt(0), false); }},
      {u'B', [](HPEmEx& t, const ControlParameters& p) { t.VtDown(p.CountAt(0), false); }},
      {u'C', [](HPEmEx& t, const ControlParameters& p) { t.VtRight(p.CountAt(0)); }},
      {u'D', [](HPEmEx& t, const ControlParameters& p) { t.VtLeft(p.CountAt(0)); }},
      {u'J', [](HPEmEx& t, const ControlParameters& p) { t.VtErase(true, p.Number(0)); }},
      {u'K', [](HPEmEx& t, const ControlParameters& p) { t.VtErase(false, p.Number(0)); }},
      {u'P',
       [](HPEmEx& t, const ControlParameters& p) {
         // The deletion is bounded by the last column of the current width, 79 in 80 column mode
         // and 131 in 132 column mode.
         t.screen_.DeleteCharacters({t.VtScreenRow(), t.vt_.column}, t.vt_.columns - 1, p.CountAt(0),
                                    NormalAttribute());
       }},
      {u'c',
       [](HPEmEx& t, const ControlParameters& p) {
         if (p.Number(0) == 0) t.SendVtAnswer(kVt100Identity);
       }},
      {u'g',
       [](HPEmEx& t, const ControlParameters& p) {
         // Parameter 0 clears the stop at the cursor's column and 3 clears all of them; other
         // values change nothing.
         if (p.Number(0) == 0) t.Session().Tabs().Clear(t.vt_.column);
         if (p.Number(0) == 3) t.Session().Tabs().ClearAll();
       }},
      {u'i',
       [](HPEmEx& t, const ControlParameters& p) {
         if (p.Number(0) == 5) t.StartPrinterController();
       }},
  };
  if (!InVt100()) return;
  for (const ControlEntry& entry : kControls)
    if (entry.letter == parameters.Final()) {
      entry.run(*this, parameters);
      return;
    }
}

void HPEmEx::OnVtScrollRegionAll() {
  if (!InVt100()) return;
  if (vt_.originMode) {
    // The offset is added to the row before it is set to 0 below; in the other order the cursor's
    // place on the screen would be lost.
    vt_.row = std::min(vt_.row + vt_.originOffset, vt_.screenRows - 1);
    vt_.originOffset = 0;
    VtPlaceCursor();
    return;
  }
  vt_.scrollTop = 0;
  vt_.scrollBottom = vt_.screenRows - 1;
}

void HPEmEx::OnVtScrollRegion(const ControlParameters& parameters) {
  if (!InVt100()) return;
  const int32_t top = parameters.CountAt(0) - 1;
  // A bottom of 0 stands for the last text row. ESC [ 5 ; 20 r gives rows 4 to 19.
  const int32_t bottom = parameters.Number(1) == 0 ? kTextRows - 1 : parameters.Number(1) - 1;
  // A region needs at least two rows and must end within the text rows. Otherwise the sequence is
  // dropped whole, and region and cursor stay as they were.
  if (top >= bottom || bottom > kTextRows - 1) return;
  if (vt_.originMode) {
    // Only the origin moves; the cursor keeps its place on the screen, and
    // the region stays above the status row.
    vt_.row = std::max(vt_.row + vt_.originOffset - top, 0);
    vt_.originOffset = top;
    vt_.screenRows = std::min(vt_.screenRows, kTextRows - top);
    vt_.scrollBottom = std::min(vt_.scrollBottom, vt_.screenRows - 1);
    // The top is limited by the bottom just computed, so the bottom has to be settled first.
    vt_.scrollTop = std::min(vt_.scrollTop, vt_.scrollBottom);
  } else {
    vt_.scrollTop = top;
    vt_.scrollBottom = bottom;
  }
  VtAbsolute(0, 0);
}

// Works through the parameters from left to right on a copy of the current bits and applies the
// result once. A 0 clears what came before it, so "1;0;7" ends with bit 1 alone, while "1;4" adds
// 8 and 2 to what was set. Numbers outside the table leave the bits alone.
void HPEmEx::OnVtGraphicRendition(const ControlParameters& parameters) {
  if (!InVt100()) return;
  struct Rendition {
    int32_t parameter;
    uint32_t bit;
  };
  static constexpr Rendition kRenditions[] = {{1, 8}, {4, 2}, {5, 4}, {7, 1}};
  uint32_t bits = vt_.attributeBits;
  // At least one pass is made, so that the sequence without parameters is handled too.
  for (int32_t i = 0; i < std::max(parameters.count, 1); ++i) {
    const int32_t n = parameters.Number(i);
    if (n == 0) bits = 0;
    for (const Rendition& rendition : kRenditions)
      if (rendition.parameter == n) bits |= rendition.bit;
  }
  SetVtAttributeBits(bits);
}

void HPEmEx::OnVtSetMode(const ControlParameters& parameters) { SetVtModes(parameters, true); }

void HPEmEx::OnVtResetMode(const ControlParameters& parameters) { SetVtModes(parameters, false); }

// Serves both setting and resetting. One sequence may carry several modes, and they are run in the
// order they arrive. An entry must match both the number and the kind, ANSI or private, since the
// two kinds number their modes separately; unknown modes are skipped.
void HPEmEx::SetVtModes(const ControlParameters& parameters, bool set) {
  if (!InVt100()) return;
  using Action = void (*)(HPEmEx& terminal, bool set);
  struct ModeEntry {
    bool dec;
    int32_t mode;
    Action run;
  };
  static constexpr ModeEntry kModes[] = {
      {false, kAnsiModeKeyboardAction, [](HPEmEx& t, bool s) { t.vt_.keyboardLocked = s; }},
      {false, kAnsiModeNewLine, [](HPEmEx& t, bool s) { t.LfToCrLf = s; }},
      {true, kDecModeCursorKeys,
       [](HPEmEx& t, bool s) {
         // As with the keypad, the two sets of cursor key strings are switched together so that
         // one is enabled and the other not.
         t.keyStrings_[kVtCursorApplication].enabled = s ? 1 : 0;
         t.keyStrings_[kVtCursorNormal].enabled = s ? 0 : 1;
       }},
      {true, kDecModeAnsi,
       [](HPEmEx& t, bool s) {
         // Setting this mode needs no action, because the handler runs only while VT100 mode is
         // already on.
         if (!s) t.SwitchVtPersonality(kVt52Mode);
       }},
      {true, kDecModeColumns, [](HPEmEx& t, bool s) { t.SetVtColumns(s ? 132 : 80); }},
      {true, kDecModeOrigin, [](HPEmEx& t, bool s) { t.SetVtOriginMode(s); }},
      {true, kDecModeAutowrap,
       [](HPEmEx& t, bool s) { t.vt_.wrapMode = s ? VtState::kWrapOn : VtState::kWrapOff; }},
  };
  const bool dec = IsPrivate(parameters);
  for (const uint16_t mode : parameters.Numbers())
    for (const ModeEntry& entry : kModes)
      if (entry.dec == dec && entry.mode == mode) {
        entry.run(*this, set);
        // VT52 mode takes none of the rest.
        if (!InVt100()) return;
        // Leaves only the search of the table; the outer loop goes on with the next mode number.
        break;
      }
}

// ---- the printer controller ------------------------------------------------------------------------

void HPEmEx::StartPrinterController() {
  // A second start must not get through: it would save the show-sequence mode set below as the one
  // to return to, and the real earlier mode would be lost.
  if (vt_.printerController) return;
  // With no printer the host's text stays on the screen.
  if (!printer_.Open(PrinterJob::kTransparent)) return;
  vt_.printerController = true;
  // Read before SetSequenceMode replaces it; OnPrinterControllerOff restores this value.
  vt_.printerSequenceMode = Session().GetSequenceMode();
  // From here on the host's sequences are looked up in the printer controller's own table, which
  // is why the handler that ends it belongs to that set.
  Session().SelectSequenceTable(kPrinterControllerSet);
  Session().SetSequenceMode(kSequenceModeShowSequence);
}

void HPEmEx::OnPrinterControllerOff() {
  // The table is selected before the check, so the VT sequences are back in force even if no
  // printer controller was running. The rest undoes StartPrinterController and is skipped then, as
  // there is no saved mode to restore and no printer to release.
  Session().SelectSequenceTable(kVtSet);
  if (!vt_.printerController) return;
  vt_.printerController = false;
  Session().SetSequenceMode(vt_.printerSequenceMode);
  ReleasePrinter();
}

}  // namespace ql::termhp
