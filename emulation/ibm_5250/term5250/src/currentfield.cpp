/*
 * Unpacks a field's format and control words into separate flags, reading neither the table nor
 * the screen.
 */
#include "term5250/currentfield.h"

namespace ql::ibm5250 {

CurrentField CurrentField::Decode(int32_t start, uint16_t ffw, uint16_t fcw, bool onAttribute) {
  CurrentField f;
  f.start = start;
  f.ffw = ffw;
  f.fcw = fcw;
  f.bypass = (ffw & 0x2000) != 0 || onAttribute;
  f.dupEnable = (ffw & 0x1000) != 0;
  // These three bits are one number; 0x0400 and 0x0600 set no flag.
  switch (ffw & 0x0700) {
    case 0x0000: f.alphaShift = true; break;
    case 0x0100: f.alphaOnly = true; break;
    case 0x0200: f.numericShift = true; break;
    case 0x0300: f.numericOnly = true; break;
    case 0x0500: f.digitsOnly = true; break;
    case 0x0700: f.signedNumeric = true; break;
    default: break;
  }
  f.autoEnter = (ffw & 0x0080) != 0;
  f.fieldExitRequired = (ffw & 0x0040) != 0;
  f.monocase = (ffw & 0x0020) != 0;
  f.mandatoryEnter = (ffw & 0x0008) != 0;
  // The low three bits are one value, so these three adjustments exclude each other.
  f.rightAdjustZeroFill = (ffw & 0x0007) == 5;
  f.rightAdjustBlankFill = (ffw & 0x0007) == 6;
  f.mandatoryFill = (ffw & 0x0007) == 7;
  f.doubleByteField = (fcw & 0xFF00) == 0x8200;
  if (f.doubleByteField) {
    // Other values leave dbcsTypeKnown false, and CheckInputChar then refuses double-byte
    // characters; 0x8240 allows single-byte ones as well.
    switch (fcw & 0x00E0) {
      case 0x00: f.dbcsTypeKnown = f.dbcsOnlyLayout = f.shiftDelimited = true; break;
      case 0x20: f.dbcsTypeKnown = f.dbcsOnlyLayout = true; break;
      case 0x40: f.dbcsTypeKnown = f.sbcsAllowed = true; break;
      case 0x80: f.dbcsTypeKnown = f.sbcsAllowed = f.shiftDelimited = true; break;
      default: break;
    }
  }
  return f;
}

}  // namespace ql::ibm5250
