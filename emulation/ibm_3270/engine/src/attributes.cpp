/*
 * Applies field and character attributes to the current partition. Start Field and Modify Field
 * run their type and value pairs into a FieldRecord and then write the attribute cell in the
 * buffer to match, while Set Attribute changes the engine's current character attributes and makes
 * the per-position store on first use. Field record, attribute cell and the field's flag for
 * character attributes describe one field together, so a change to one usually has to reach the
 * others.
 */
#include <algorithm>
#include <new>

#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"
#include "ibm3270/tracenames.h"

namespace ql::ibm3270 {

namespace {

constexpr char16_t kStoreMemoryText[] = u"Insufficient memory to handle extended character attributes";
constexpr char16_t kStoreMemoryCaption[] = u"TERM3270 Memory Error";
// OK button, error icon.
constexpr uint32_t kStoreMemoryStyle = 513;

void SetFlag(uint32_t& flags, uint32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

}  // namespace

// Returns true only for the two field attribute types, which tells the caller that the attribute
// cell has to change too. The other types touch the record alone, and unknown ones leave it as it
// was.
bool Engine::ApplyAttributePair(FieldRecord& field, uint8_t type, uint8_t value) {
  switch (type) {
    // Only the flags are replaced; the values that earlier pairs stored stay in the record.
    case kAttrReset: field.flags = kFieldResetFlags; return false;
    case kAttrHighlighting: field.highlighting = value; field.flags |= kFieldHighlighting; return false;
    case kAttrForeground: field.foreground = value; field.flags |= kFieldForeground; return false;
    case kAttrCharacterSet: field.characterSet = value; field.flags |= kFieldCharacterSet; return false;
    case kAttrBackground: field.background = value; field.flags |= kFieldBackground; return false;
    case kAttrTransparency: field.transparency = value; field.flags |= kFieldTransparency; return false;
    case kAttrOutliningFujitsu: field.outlining = value; field.flags |= kFieldOutliningFujitsu; return false;
    case kAttrValidation: field.validation = value; field.flags |= kFieldValidation; return false;
    case kAttrOutlining: field.outlining = value; field.flags |= kFieldOutliningOrInputControl; return false;
    case kAttrInputControl: field.inputControl = value; field.flags |= kFieldOutliningOrInputControl; return false;
    case kAttrField:
      ApplyFieldAttribute(field, value);
      // ApplyFieldAttribute sets the modified flag in the record only, so the tag at the field's
      // address is set separately here.
      SetMdtAt(field.address, value & kFaMdt);
      return true;
    case kAttrFieldFujitsu: {
      field.flags |= kFieldAttributeApplied;
      field.attribute = value;
      if (value & kFaProtected) field.flags |= kFieldProtected;
      if (value & kFaNumeric) field.flags |= kFieldNumeric;
      // The class flags exclude one another, so the old one goes before the switch sets exactly
      // one.
      field.flags &= ~kFieldClasses;
      switch (value & kFaDisplayMask) {
        case 0x00: field.flags |= kFieldClassNormal; break;
        case kFaDetectable: field.flags |= kFieldClassDetectable; break;
        case kFaIntensified: field.flags |= kFieldClassIntensified; break;
        default: field.flags |= kFieldClassNondisplay; break;
      }
      return true;
    }
    default: return false;
  }
}

void Engine::ApplyFieldAttribute(FieldRecord& field, uint8_t value) {
  field.flags |= kFieldAttributeApplied;
  field.attribute = value;
  SetFlag(field.flags, kFieldProtected, value & kFaProtected);
  // The numeric bit counts only when the settings ask for it; otherwise the flag is cleared even
  // if the host sent the bit.
  SetFlag(field.flags, kFieldNumeric, settings_.useNumeric && (value & kFaNumeric));
  // The display bits replace what an earlier attribute of the field set.
  field.flags &= ~(kFieldNondisplay | kFieldIntensified | kFieldDetectable);
  switch (value & kFaDisplayMask) {
    case kFaDetectable: field.flags |= kFieldDetectable; break;
    // An intensified field is detectable as well, so it gets both flags.
    case kFaIntensified: field.flags |= kFieldIntensified | kFieldDetectable; break;
    case kFaNondisplay: field.flags |= kFieldNondisplay; break;
    default: break;
  }
  SetFlag(field.flags, kFieldMdt, value & kFaMdt);
}

// Applies at most count of the gathered pairs, in order, and returns the value of the last field
// attribute among them. The result is empty when there was none, which is different from an
// attribute of 0.
std::optional<uint8_t> Engine::ApplyAttributePairs(FieldRecord& field, size_t count) {
  std::optional<uint8_t> attribute;
  for (const auto& pair : AttributePairs().first(std::min(count, AttributePairs().size()))) {
    if (ApplyAttributePair(field, pair.type, pair.value)) attribute = pair.value;
  }
  return attribute;
}

// Recomputes the flag by scanning the field's data positions up to the first one with an attribute
// of its own. The caller must have checked that the store exists, because charAttrs is indexed
// without a test.
void Engine::UpdateCharAttrMark(FieldRecord& field) {
  const auto span = FieldSpanOf(FieldIndex(field.address));
  if (!span) return;
  bool marked = false;
  for (int32_t i = 0, position = span->dataStart; i < span->length && !marked; ++i) {
    marked = current_->charAttrs[position].flags & kCharAnyAttribute;
    // The last field may run over the end of the buffer: with last address 1919, a start of 1918
    // and length 4, the scan visits 1918, 1919, 0 and 1.
    position = position == LastAddress() ? 0 : position + 1;
  }
  SetFlag(field.flags, kFieldCharacterAttributes, marked);
}

void Engine::StartField(uint16_t mark) {
  if (!HasSpace()) return;
  FieldRecord& field = NewFieldRecord(address_);
  const auto pairs = AttributePairs();
  uint8_t attribute = 0;
  if (pairs.size() == 1 && pairs.front().type == kAttrField) {
    // Start Field's one pair, the field attribute, whose tag the attribute
    // cell written below takes.
    attribute = pairs.front().value;
    ApplyFieldAttribute(field, attribute);
  } else {
    // Without a field attribute among the pairs the field gets attribute 0, which has no protected
    // bit.
    attribute = ApplyAttributePairs(field, pairs.size()).value_or(0);
  }
  current_->Word0(address_) = mark | (attribute & kFaStoredBits);
  current_->Character(address_) = 0;
  // The attribute position carries no character attributes, and the new field needs its flag
  // worked out from the positions it now covers.
  if (current_->HasCharAttrStore()) {
    current_->charAttrs[address_] = {};
    UpdateCharAttrMark(field);
  }
  if (profile_.hooks.fieldMirror) profile_.hooks.fieldMirror->inserted(*this, address_, KernelFieldAttribute(attribute));
  AdvanceBufferAddress();
}

// Does nothing, and leaves the buffer address alone, unless that address holds a field attribute.
// On an attribute the address moves on even when there are no pairs to apply.
void Engine::ModifyField(size_t count) {
  if (!HasSpace() || !current_->IsFieldAttribute(address_)) return;
  const int32_t index = FieldIndex(address_);
  if (index >= 0 && count > 0) {
    FieldRecord& field = current_->fields[index];
    // A new field attribute takes the attribute cell over whole, so that
    // the cell and the record agree on protection and display.
    if (const auto attribute = ApplyAttributePairs(field, count)) {
      current_->Word0(address_) = kCellFieldAttribute | kCellExtendedField | (*attribute & kFaStoredBits);
    }
    if (profile_.hooks.fieldMirror) {
      profile_.hooks.fieldMirror->modified(*this, address_, KernelFieldAttribute(field.attribute), 0xFFFFFFFF);
    }
  }
  AdvanceBufferAddress();
}

// Sizes the store by the partition's capacity, so each position of the cell buffer has a record.
// On failure the store is left empty, so HasCharAttrStore stays false and the next Set Attribute
// tries again.
bool Engine::MakeCharAttrStore(Partition& partition) {
  try {
    partition.charAttrs.assign(static_cast<size_t>(partition.Capacity()), CharAttr{});
  } catch (const std::bad_alloc&) {
    partition.charAttrs.clear();
    return false;
  }
  return true;
}

void Engine::SetAttribute(uint8_t type, uint8_t value) {
  if (!HasSpace()) return;
  // The store is made before the type is looked at, so even a reset creates it. If memory runs out
  // the user is told and the attribute is dropped.
  if (!current_->HasCharAttrStore() && !MakeCharAttrStore(*current_)) {
    Session().QueryUser(kStoreMemoryText, kStoreMemoryCaption, kStoreMemoryStyle);
    return;
  }
  uint8_t flag = 0;
  switch (type) {
    // A reset drops all current attributes at once; records already stored for positions are not
    // touched.
    case kAttrReset: currentCharAttr_ = {}; return;
    case kAttrHighlighting: currentCharAttr_.highlighting = value; flag = kCharHighlighting; break;
    case kAttrForeground: currentCharAttr_.foreground = value; flag = kCharForeground; break;
    case kAttrCharacterSet: currentCharAttr_.characterSet = value; flag = kCharCharacterSet; break;
    case kAttrBackground: currentCharAttr_.background = value; flag = kCharBackground; break;
    default: break;
  }
  // Types without a flag change nothing and are only traced. For the others the field at the
  // buffer address is marked now, before any character is written with the attribute.
  if (flag) {
    currentCharAttr_.flags |= flag;
    const int32_t index = FieldContaining(address_);
    if (index >= 0) current_->fields[index].flags |= kFieldCharacterAttributes;
  }
  // The trace counts rows and columns from 1: address 85 on 80 columns shows as screen(2,6).
  Trace("\n< Set Attr Order: %s, %s, BA: %d, screen(%d,%d) >", AttributeTypeName(type), AttributeValueName(type, value),
        address_, address_ / screenColumns_ + 1, address_ % screenColumns_ + 1);
}

// Expects the partition id, the mode and then, for character mode, attribute types. Returns false
// for short data, an unknown partition or an unknown mode.
bool Engine::SetReplyMode(std::span<const uint16_t> data) {
  if (data.size() < 2) return false;
  Partition* partition = FindPartition(data[0]);
  if (!partition) return false;
  const uint16_t mode = data[1];
  // An unknown mode is refused, but it still puts the partition back into field mode.
  if (mode > kReplyModeCharacter) {
    partition->replyMode = kReplyModeField;
    return false;
  }
  partition->replyMode = static_cast<uint8_t>(mode);
  // The type list matters in character mode only; the other modes ignore whatever follows.
  if (mode != kReplyModeCharacter) return true;
  for (const uint16_t type : data.subspan(2)) {
    switch (type) {
      case kAttrReset: partition->characterReplyTypes = kReplyAllTypes; break;
      case kAttrHighlighting: partition->characterReplyTypes |= kReplyHighlighting; break;
      case kAttrForeground: partition->characterReplyTypes |= kReplyForeground; break;
      case kAttrCharacterSet: partition->characterReplyTypes |= kReplyCharacterSet; break;
      case kAttrBackground: partition->characterReplyTypes |= kReplyBackground; break;
      case kAttrTransparency: partition->characterReplyTypes |= kReplyTransparency; break;
      case kAttrInputControl: partition->characterReplyTypes |= kReplyInputControl; break;
      default: break;
    }
  }
  return true;
}

}  // namespace ql::ibm3270
