/*
 * Works out how a field and its characters appear, as two colours and a set of kShow flags in a
 * CellAttr. ComposedDisplayAttribute starts from the default attribute, picks the colours by field
 * class, base attribute or extended colour, and joins the flags from OutlineFlags and
 * HighlightFlags. ApplyCharAttr then lays the character attributes of one position over such a
 * result. Composing can change state, since OutlineFlags hands a right line to outlineCarry_.
 */
#include <array>

#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// Highlight flags of a highlighting value.
uint32_t HighlightValueFlags(uint8_t value) {
  switch (value) {
    case kHighlightBlink: return kShowBlink;
    case kHighlightReverse: return kShowReverse;
    case kHighlightUnderscore: return kShowUnderscore;
    default: return 0;
  }
}

// The bits of a field attribute byte that its kernel field attribute
// follows.
constexpr uint8_t kKernelAttributeBits = 0x3F;

// The protected, modified and numeric bits are tested one by one, but the display bits form a
// single value under kFaDisplayMask and so add at most one flag.
constexpr uint32_t KernelAttributeOf(uint8_t fieldAttribute) {
  uint32_t attribute = 0;
  if (fieldAttribute & kFaProtected) attribute |= kKernelFieldProtected;
  if (fieldAttribute & kFaMdt) attribute |= kKernelFieldModified;
  if (fieldAttribute & kFaNumeric) attribute |= kKernelFieldNumeric;
  switch (fieldAttribute & kFaDisplayMask) {
    case kFaDetectable: attribute |= kKernelFieldDetectable; break;
    case kFaIntensified: attribute |= kKernelFieldIntensified; break;
    case kFaNondisplay: attribute |= kKernelFieldNondisplay; break;
    default: break;
  }
  return attribute;
}

// The kernel field attribute of every field attribute byte, taken for
// each field a write starts.
constexpr auto kKernelFieldAttributes = [] {
  // Filled at compile time with 64 entries, one for each value of the six low bits.
  std::array<uint32_t, kKernelAttributeBits + 1> attributes{};
  for (size_t bits = 0; bits < attributes.size(); ++bits) {
    attributes[bits] = KernelAttributeOf(static_cast<uint8_t>(bits));
  }
  return attributes;
}();

}  // namespace

// Maps a host colour code to a colour index. Codes without a case of their own, such as 0xF4, give
// 10.
uint8_t Engine::ColourIndex(uint8_t colour) {
  switch (colour) {
    case 0xF0:
    case 0xF8: return 0;
    case 0xF1: return 9;
    case 0xF2: return 4;
    case 0xF3: return 12;
    case 0xF5: return 11;
    case 0xF6: return 6;
    case 0xF7:
    case 0xFF: return 15;
    case 0xF9: return 1;
    case 0xFA: return 14;
    case 0xFB: return 13;
    case 0xFC: return 2;
    case 0xFD: return 3;
    case 0xFE: return 8;
    default: return 10;
  }
}

uint32_t Engine::KernelFieldAttribute(uint8_t fieldAttribute) {
  // The mask keeps the index inside the table and makes bytes that differ just in their top two
  // bits, such as 0xC0 and 0x00, read the same entry.
  return kKernelFieldAttributes[fieldAttribute & kKernelAttributeBits];
}

// Lines around the field: the dotted input field, underline, overline and
// the vertical lines; a right line is drawn as the left line of the next
// attribute position.
uint32_t Engine::OutlineFlags(const FieldRecord& field) {
  uint32_t flags = 0;
  if (!(field.flags & kFieldProtected) && settings_.dottedInputFields) flags |= kShowDottedField;
  bool underline = false, overline = false, left = false, right = false;
  // The two outlining forms number their bits differently: 0x02 is the right line in the first and
  // the left line in the second. When both flags are set, the first form is used.
  if (field.flags & kFieldOutliningOrInputControl) {
    underline = field.outlining & 0x01;
    right = field.outlining & 0x02;
    overline = field.outlining & 0x04;
    left = field.outlining & 0x08;
  } else if (field.flags & kFieldOutliningFujitsu) {
    underline = field.outlining & 0x04;
    overline = field.outlining & 0x08;
    left = field.outlining & 0x02;
  }
  if (underline) flags |= kShowUnderline;
  if (overline) flags |= kShowOverline;
  if (left || right) flags |= kShowLeftLine;
  if (right) outlineCarry_.CarryRightLine();
  return flags;
}

uint32_t Engine::HighlightFlags(const FieldRecord& field) const {
  uint32_t flags = 0;
  const bool intensified = field.flags & kFieldIntensified;
  if (field.flags & kFieldHighlighting) {
    // Explicit normal highlighting still lets intensity show. Another value takes its place, so an
    // intensified field with reverse highlighting gets kShowReverse without kShowIntensified.
    if (field.highlighting == kHighlightNormal) {
      if (field.flags & kFieldNondisplay) flags |= kShowNondisplay;
      if (intensified) flags |= kShowIntensified;
    } else {
      flags |= HighlightValueFlags(field.highlighting);
    }
  } else if (intensified) {
    flags |= kShowIntensified;
  }
  if (field.flags & kFieldOutliningFujitsu) {
    if (field.outlining & 0x20) flags |= kShowBlink;
    if (field.outlining & 0x10) flags |= kShowReverse;
  }
  // Protected and numeric are shown just for fields that have neither a class nor extended
  // colours.
  if (!(field.flags & (kFieldClasses | kFieldForeground | kFieldBackground))) {
    if (field.flags & kFieldProtected) flags |= kShowProtected;
    if (field.flags & kFieldNumeric) flags |= kShowNumeric;
  }
  return flags;
}

CellAttr Engine::ComposedDisplayAttribute(const FieldRecord* field) {
  if (!field) return colours_.defaultAttribute;
  const uint32_t flags = field->flags;
  CellAttr attribute = colours_.defaultAttribute;
  uint8_t& background = attribute.colour1;
  uint8_t& foreground = attribute.colour2;
  // The colour sources are tried in order: a field class comes before the plain field attribute,
  // and extended colours are read when neither applies.
  if (flags & kFieldClasses) {
    foreground = flags & kFieldClassDetectable    ? colours_.detectableClassColour
                 : flags & kFieldClassNormal      ? colours_.normalClassColour
                 : flags & kFieldClassIntensified ? colours_.intensifiedClassColour
                                                  : colours_.defaultAttribute.colour2;
    background = 0;
  } else if ((flags & kFieldAttributeApplied) && !(flags & (kFieldForeground | kFieldBackground))) {
    if (FujitsuMode() && settings_.fujitsuOrderSet == 2) {
      switch (field->attribute & kFaDisplayMask) {
        case 0x00: foreground = colours_.normalClassColour; break;
        case kFaDetectable: foreground = colours_.detectableClassColour; break;
        case kFaIntensified: foreground = colours_.intensifiedClassColour; break;
        default: foreground = colours_.defaultAttribute.colour2; break;
      }
    } else {
      // The index runs from 0 to 7: an intensified, protected, non-numeric field gives 4 + 0 + 1
      // and takes entry 5.
      const int index = (flags & kFieldIntensified ? 4 : 0) + (flags & kFieldNumeric ? 2 : 0) +
                        (flags & kFieldProtected ? 1 : 0);
      foreground = colours_.baseColours[index];
    }
    background = 0;
  } else {
    // A colour the field does not give stays at the default, so a field with just a foreground
    // keeps the default background.
    if (flags & kFieldForeground) foreground = ColourIndex(field->foreground);
    if (flags & kFieldBackground) background = ColourIndex(field->background);
  }
  // Called once for both branches below, because the call may also pass on a right line.
  const uint32_t outline = OutlineFlags(*field);
  if (flags & (kFieldNondisplay | kFieldClassNondisplay)) {
    // A hidden field keeps its outline and underscore, while blink, reverse and intensity are left
    // out.
    const bool underscore = (flags & kFieldHighlighting) && field->highlighting == kHighlightUnderscore;
    attribute.flags = outline | (underscore ? kShowUnderscore : 0) | kShowNondisplay;
  } else {
    attribute.flags = HighlightFlags(*field);
    if (!(attribute.flags & kShowNondisplay)) attribute.flags |= outline;
  }
  return attribute;
}

CellAttr Engine::PositionDisplayAttribute(int32_t position) { return FieldDisplayAttribute(FindField(position)); }

CellAttr Engine::ApplyCharAttr(int32_t position, CellAttr attribute) const {
  // Without a character attribute store, or with a position outside the buffer, the field's
  // attribute comes back unchanged.
  if (!HasSpace() || !current_->HasCharAttrStore() || position < 0 || position >= count_) return attribute;
  const CharAttr& record = current_->charAttrs[position];
  if (record.flags & kCharForeground) attribute.colour2 = ColourIndex(record.foreground);
  if (record.flags & kCharBackground) attribute.colour1 = ColourIndex(record.background);
  if (record.flags & kCharHighlighting) {
    // The field's own blink, underscore and reverse are saved before they are cleared. Default and
    // normal highlighting put them back, and another value replaces them: a reverse character in a
    // blinking field shows reverse and no blink.
    const uint32_t own = attribute.flags & (kShowBlink | kShowUnderscore | kShowReverse);
    attribute.flags &= ~(kShowBlink | kShowUnderscore | kShowReverse);
    if (record.highlighting == kHighlightDefault || record.highlighting == kHighlightNormal) {
      attribute.flags |= own;
    } else {
      attribute.flags |= HighlightValueFlags(record.highlighting);
    }
  }
  return attribute;
}

}  // namespace ql::ibm3270
