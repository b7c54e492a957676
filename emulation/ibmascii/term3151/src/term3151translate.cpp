// The display translation: which of the six sets shows a host code, the
// session's display map holding one set at a time and replaced only when
// another is wanted, and the control glyphs laid over it in transparent
// mode.
#include "emulbase/emulsession.h"
#include "term3151/term3151.h"

namespace ql::term3151 {

char16_t Term3151::TranslateForDisplay(uint16_t code) {
  // Host text through the host's sets, the one the map holds.
  if (HostSetsTranslate() && hostG_[(code >> 7) & 1] == displaySet_) return session_.TranslateChar(code & 0x7F);
  if (!translateNext_) {
    // The writer's own marker characters show as their codes.
    translateNext_ = true;
    return static_cast<char16_t>(code);
  }
  if (localExecution_ && lineDrawTyped_) {
    lineDrawTyped_ = false;
    if (drawMode_) return ShowLineDrawing(code);
  }
  if (localExecution_ && IsRaisedDigit(code)) return ShowRaisedDigit(code);
  const bool high = (code & 0x80) != 0;
  // The status line's sets while the host writes there, else the host's;
  // the operator's line drawing during local execution.
  const std::array<uint8_t, 2>& g = localExecution_ ? localG_ : wantedSet_ == kStatusWriteSet ? statusG_ : hostG_;
  return ShowThrough(g[high ? 1 : 0], code & 0x7F);
}

bool Term3151::IsRaisedDigit(uint16_t code) const {
  // SUBSCRIPT wins when both are pending, as in the key's conversion.
  const uint16_t zero = subscript_ ? 0xE0 : superscript_ ? 0xB0 : 0;
  return zero != 0 && code >= zero && code <= zero + 9;
}

char16_t Term3151::ShowRaisedDigit(uint16_t code) {
  // The digit shows its raised or lowered glyph of "Special graphics"
  // whatever the operator's G sets hold; the key has its own string back
  // and the cell is marked as the operator's special form.
  const bool lowered = subscript_;
  RestoreDigitKey();
  EndRaisedDigit();
  specialForm_ = true;
  return ShowThrough(kSpecialGraphicsSet, static_cast<uint16_t>((lowered ? 0x60 : 0x30) | (code & 0x0F)));
}

char16_t Term3151::ShowLineDrawing(uint16_t code) {
  // A line-drawing key's character with DRAW on shows in seven bits
  // through "Special graphics" and its cell is marked as the operator's
  // special form. With DRAW off the key typed a plain character, which
  // shows through the local sets as any other (the set in use may be the
  // special one a raised digit left, where a digit shows raised).
  specialForm_ = true;
  return ShowThrough(kSpecialGraphicsSet, static_cast<uint16_t>(code & 0x7F));
}

char16_t Term3151::ShowThrough(uint8_t wanted, uint16_t c) {
  // Out of transparent mode the map loses the control glyphs laid over it.
  if (!transparent_ && transparentOverlay_) displaySet_ = -1;
  if (displaySet_ != wanted) {
    session_.SelectCharMap(charSets_[wanted], 0, true);
    displaySet_ = wanted;
    // The replaced map no longer holds the overlay.
    transparentOverlay_ = false;
  }
  if (transparent_ && !transparentOverlay_) {
    session_.SelectCharMap(charSets_[kControlCharacterSet], 0, false);
    transparentOverlay_ = true;
  }
  return session_.TranslateChar(c);
}

void Term3151::SelectHostGSet(int32_t g, int32_t index) {
  hostG_[static_cast<size_t>(g & 1)] = SetOfGIndex(index);
  (g == 0 ? G0CharMap : G1CharMap) = index;
}

}  // namespace ql::term3151
