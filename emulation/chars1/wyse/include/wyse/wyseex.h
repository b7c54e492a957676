// The Wyse control functions: one member per built entry of the dispatch
// table (see wysesequences.h), those that read character parameters taking
// the sequence's parameter record, each acting through the terminal's
// primitives.
#pragma once

#include "emulbase/controlparameters.h"
#include "wyse/wyse.h"

namespace ql::wyse {

class WyseEx : public Wyse {
 public:
  explicit WyseEx(EmulSession& session) : Wyse(session) {}

  // Identification and personalities.
  // ESC SP: the identification text to the host.
  void OnSendIdentity();
  // ESC ~ " / 4 / @.
  void OnPersonality(const ControlParameters& parameters);

  // Line feeds at the last line: ESC N back to the top, ESC O scroll (the
  // cursor keeps looping while protect mode is on).
  void OnScrollLoop() { ScrollMode = scrollMode_ = kScrollLoop; }
  void OnScrollScroll() {
    ScrollMode = kScrollScroll;
    if (!protectMode_) scrollMode_ = kScrollScroll;
  }

  // Character sets (the ESC c controls are Wyse 60 and 350 only).
  // ESC c @ bank set.
  void OnLoadFontBank(const ControlParameters& parameters);
  // ESC c B x, ESC c C x.
  void OnSelectBank(const ControlParameters& parameters);
  // ESC c D, ESC c E.
  void OnShiftBank(const ControlParameters& parameters);
  // ESC H STX, ESC H ETX, ESC H c.
  void OnGraphicsCharacter(const ControlParameters& parameters);
  // ESC c with c below SP writes c + 0x20 of the graphics overlay; other
  // characters no sequence starts with are dropped.
  void OnEscapeCharacter(const ControlParameters& parameters);

 private:
  bool Wyse60Or350() const { return personality == kWyse60 || personality == kWyse350; }
  // The sets in force shown again, unless the graphics overlay holds the
  // lower half.
  void ApplyCharSetsUnlessGraphics();
};

}  // namespace ql::wyse
