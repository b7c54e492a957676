// Fields and character attributes: ESC 3 with its one to three bytes, ESC 4
// with its pending value, and the three mode pairs that decide how fields
// show, what the stretch before a partition's first field takes and
// whether the host writes into protected fields.
#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

void TakeAttributeByte(EmulSession& session, uint8_t byte) {
  if (auto* terminal = dynamic_cast<Term3151Ex*>(session.Emulation())) terminal->NextAttributeByte(byte);
}

// The 3101's first byte: bits 2-3 the look, bit 1 protection.
constexpr uint8_t k3101Looks[] = {0x00, 0x08, 0x04, 0x10};

}  // namespace

// ---- ESC 3 -----------------------------------------------------------------------------------

void Term3151Ex::OnDefineField(const ControlParameters& parameters) {
  fieldBytes_ = {};
  fieldByteCount_ = 0;
  attributeBytes_ = AttributeBytes::kField;
  NextAttributeByte(static_cast<uint8_t>(parameters.Character(0)));
}

void Term3151Ex::NextAttributeByte(uint8_t byte) {
  if (attributeBytes_ == AttributeBytes::kCharacter || attributeBytes_ == AttributeBytes::kStatus) {
    uint8_t& target = attributeBytes_ == AttributeBytes::kStatus ? statusWrite_.attribute : charAttribute_;
    attributeBytes_ = AttributeBytes::kNone;
    AttributeFromByte(byte, target);
    return;
  }
  if (attributeBytes_ != AttributeBytes::kField) return;
  // The first three make the attribute; more announced ones are taken and
  // dropped, so they never show as text.
  if (fieldByteCount_ < 3) fieldBytes_[static_cast<size_t>(fieldByteCount_)] = byte;
  if (fieldByteCount_ < 4) ++fieldByteCount_;
  const bool operation = fieldByteCount_ == 2 && IsOperation(byte);
  if (AnnouncesAnother(byte) && !operation) {
    session_.SetNextCharHook(&TakeAttributeByte);
    return;
  }
  attributeBytes_ = AttributeBytes::kNone;
  DefineFieldFromBytes();
}

void Term3151Ex::DefineFieldFromBytes() {
  const int32_t count = std::min(fieldByteCount_, 3);
  const uint8_t a = fieldBytes_[0];
  uint8_t value = 0;
  if (personality == kPersonality3101) {
    value = static_cast<uint8_t>(k3101Looks[(a >> 2) & 3] | ((a & 0x02) ? 0x40 : 0));
  } else {
    value = a & 0x1F;
  }
  int32_t operation = 0;
  if (count >= 2) {
    const uint8_t b = fieldBytes_[1];
    if (IsOperation(b)) {
      operation = b & 0x1F;
    } else {
      if (b & 0x08) value |= 0x80;
      if (b & 0x02) value |= 0x40;
      if (b & 0x01) value |= 0x20;
      if (count >= 3) operation = fieldBytes_[2] & 0x1F;
    }
  }
  StartPosition();
  if (!InAddressed(position_.row, position_.column)) return;
  const int32_t entry = SetFieldEntry(value, operation);
  const int32_t at = Linear(position_.row, position_.column);
  if (entry < 0) {
    // The table is full: the cell is still written, without an entry.
    Flags()[at] = static_cast<uint8_t>(kFlagFieldAttribute | (value >> 5) | (fieldDisplay_ ? kFieldCellShown : 0));
  } else {
    const uint8_t attribute = fields_[static_cast<size_t>(entry)].Attribute;
    const bool shown = fieldDisplay_ || (attribute & 0x0F) == 0;
    Flags()[at] = static_cast<uint8_t>(kFlagFieldAttribute | (attribute >> 5) | (shown ? kFieldCellShown : 0));
  }
  screen_.WriteChar(position_.row, position_.column, u' ', AttributeOf(0));
  FindCurrentField();
  const ScreenPoint cell = position_;
  MoveRight(1, WriteKind(), VerticalKind());
  if (entry < 0) return;
  const uint8_t attribute = fields_[static_cast<size_t>(entry)].Attribute;
  const bool visible = fieldDisplay_ || (attribute & 0x0F) == 0;
  if (visible && Linear(position_.row, position_.column) != at) RepaintField(position_.row, position_.column);
  const auto range = EntryRange(addressed_);
  if (entry == range.second && !noWrap_) {
    // The stretch before the first field continues this one.
    fields_[static_cast<size_t>(range.first)].Attribute = attribute;
    auto& shownOrigin = originShown_[static_cast<size_t>(addressed_)];
    if (!fieldDisplay_ && (attribute & 0x0F) != 0) {
      shownOrigin = false;
    } else {
      shownOrigin = true;
      if (!(cell == PointOf(0))) RepaintField(Addressed().Top, Addressed().Left);
    }
  }
  FindCurrentField();
}

// ---- ESC 4 -----------------------------------------------------------------------------------

void Term3151Ex::OnCharacterAttribute(const ControlParameters& parameters) {
  StartAttribute(static_cast<uint8_t>(parameters.Character(0)), AttributeBytes::kCharacter, charAttribute_);
}

void Term3151Ex::OnStatusAttribute(const ControlParameters& parameters) {
  StartAttribute(static_cast<uint8_t>(parameters.Character(0)), AttributeBytes::kStatus, statusWrite_.attribute);
}

void Term3151Ex::StartAttribute(uint8_t a, AttributeBytes kind, uint8_t& target) {
  if (a >= 0x40 && a <= 0x7F) {
    target = a & 0x1F;
  } else if (AnnouncesAnother(a)) {
    pendingCharAttribute_ = a & 0x1F;
    attributeBytes_ = kind;
    session_.SetNextCharHook(&TakeAttributeByte);
  }
}

void Term3151Ex::AttributeFromByte(uint8_t byte, uint8_t& target) {
  if (IsOperation(byte))
    target = CombineBits(target, pendingCharAttribute_, byte & 0x1F);
  else
    pendingCharAttribute_ = byte & 0x1F;
}

// ---- the modes -------------------------------------------------------------------------------

void Term3151Ex::OnNoWrapOn() {
  if (noWrap_) return;
  noWrap_ = true;
  const int32_t previous = addressed_;
  for (int32_t index = 0; index < partitionCount_; ++index) {
    SelectPartition(index, true);
    ShareLastAttribute();
    originShown_[static_cast<size_t>(index)] = true;
    RepaintField(Addressed().Top, Addressed().Left);
  }
  SelectPartition(previous, true);
}

void Term3151Ex::OnNoWrapOff() {
  if (!noWrap_) return;
  noWrap_ = false;
  const int32_t previous = addressed_;
  for (int32_t index = 0; index < partitionCount_; ++index) {
    SelectPartition(index, true);
    ShareLastAttribute();
    const uint8_t attribute = fields_[static_cast<size_t>(EntryRange(index).first)].Attribute;
    auto& shown = originShown_[static_cast<size_t>(index)];
    shown = fieldDisplay_ || (attribute & 0x0F) == 0;
    if (shown) RepaintField(Addressed().Top, Addressed().Left);
  }
  SelectPartition(previous, true);
}

void Term3151Ex::OnFieldDisplayOn() {
  if (fieldDisplay_) return;
  fieldDisplay_ = true;
  // Every field not yet shown gets its look.
  const int32_t previous = addressed_;
  for (int32_t index = 0; index < partitionCount_; ++index) {
    SelectPartition(index, true);
    const auto [first, last] = EntryRange(index);
    for (int32_t entry = first; entry <= last; ++entry) {
      const FieldEntry& e = fields_[static_cast<size_t>(entry)];
      if (entry == first) {
        if (!originShown_[static_cast<size_t>(index)]) {
          originShown_[static_cast<size_t>(index)] = true;
          RepaintField(Addressed().Top, Addressed().Left);
        }
        continue;
      }
      uint8_t& flag = Flags()[Linear(e.Row, e.Column)];
      if (!IsFieldCell(flag) || (flag & kFieldCellShown)) continue;
      flag |= kFieldCellShown;
      const int32_t next = Linear(e.Row, e.Column) + 1;
      if (next < CellCount()) {
        const ScreenPoint at = PointOf(next);
        RepaintField(at.row, at.column);
      }
    }
  }
  SelectPartition(previous, true);
}

void Term3151Ex::OnFieldDisplayOff() { fieldDisplay_ = false; }

void Term3151Ex::OnProtectedWritesOn() { protectedWrites_ = true; }

void Term3151Ex::OnProtectedWritesOff() { protectedWrites_ = false; }

}  // namespace ql::term3151
