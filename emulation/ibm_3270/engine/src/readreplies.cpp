#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// The pairs of a Start Field Extended in a reply, in the order sent: the
// field flag that says the pair is present, its type and its value.
struct ReplyPair {
  uint32_t flag;
  uint8_t type;
  uint8_t FieldRecord::*value;
};

constexpr ReplyPair kReplyPairs[] = {
    {kFieldAttributeApplied, kAttrField, &FieldRecord::attribute},
    {kFieldValidation, kAttrValidation, &FieldRecord::validation},
    {kFieldOutliningOrInputControl, kAttrOutlining, &FieldRecord::outlining},
    {kFieldOutliningFujitsu, kAttrOutliningFujitsu, &FieldRecord::outlining},
    {kFieldHighlighting, kAttrHighlighting, &FieldRecord::highlighting},
    {kFieldForeground, kAttrForeground, &FieldRecord::foreground},
    {kFieldBackground, kAttrBackground, &FieldRecord::background},
    {kFieldTransparency, kAttrTransparency, &FieldRecord::transparency},
    {kFieldCharacterSet, kAttrCharacterSet, &FieldRecord::characterSet},
    {kFieldOutliningOrInputControl, kAttrInputControl, &FieldRecord::inputControl},
};

bool SameCharAttr(const CharAttr& a, const CharAttr& b) {
  if (a.flags != b.flags) return false;
  return (!(a.flags & kCharForeground) || a.foreground == b.foreground) &&
         (!(a.flags & kCharBackground) || a.background == b.background) &&
         (!(a.flags & kCharHighlighting) || a.highlighting == b.highlighting) &&
         (!(a.flags & kCharCharacterSet) || a.characterSet == b.characterSet);
}

}  // namespace

void Engine::ReadCommand(uint8_t command) {
  outbound_.Start(aid_, 2);
  const bool readBuffer = command == kCmdReadBuffer || command == kCmdReadBufferShort;
  if (profile_.deviceClass == DeviceClass::kPrinter) {
    aid_ = kAidPrinterRead;
    outbound_.Set(0, aid_);
    outbound_.Append({0x02, 0x00});
  } else if (HasSpace() && readBuffer) {
    switch (current_->replyMode) {
      case kReplyModeExtendedField: ReadBufferFieldMode(true); break;
      case kReplyModeCharacter: ReadBufferCharacterMode(); break;
      default: ReadBufferFieldMode(false); break;
    }
  } else {
    AppendReadModifiedData();
  }
  const auto address = EncodeBufferAddress(address_);
  outbound_.Set(1, address[0]);
  outbound_.Set(2, address[1]);
  SendBlock();
  if (current_ && current_->fields.empty()) SetBufferAddress(0);
}

bool Engine::Concealed(int32_t position) const {
  const int32_t index = FieldContaining(position);
  if (index < 0) return false;
  const int32_t attribute = current_->fields[static_cast<size_t>(index)].address;
  return current_->IsFieldAttribute(attribute) && (current_->Word0(attribute) & kFaDisplayMask) == kFaNondisplay;
}

void Engine::AppendStartFieldExtended(const FieldRecord* field) {
  std::vector<uint16_t> order{FujitsuMode() ? kOrderShiftIn : kOrderStartFieldExtended, 0};
  if (field) {
    for (const ReplyPair& pair : kReplyPairs) {
      if (!(field->flags & pair.flag)) continue;
      order.push_back(pair.type);
      order.push_back(field->*pair.value);
      ++order[1];
    }
  }
  outbound_.Append(order);
}

void Engine::ReadBufferFieldMode(bool extended) {
  for (int32_t position = 0; position < count_ && outbound_.Room() > 0; ++position) {
    if (!current_->IsFieldAttribute(position)) {
      outbound_.Append(current_->Character(position), Concealed(position));
      continue;
    }
    const FieldRecord* field = FindField(position);
    if (extended) {
      AppendStartFieldExtended(field);
      continue;
    }
    const bool hasAttribute = field && (field->flags & kFieldAttributeApplied);
    const uint16_t attribute = hasAttribute ? (field->attribute | (current_->Word0(position) & kFaMdt)) : kSpace;
    if (!outbound_.Append({kOrderStartField, attribute})) break;
  }
}

void Engine::ReadBufferCharacterMode() {
  const uint16_t setAttribute = FujitsuMode() ? kOrderShiftOut : kOrderSetAttribute;
  const uint32_t types = current_->characterReplyTypes;
  CharAttr last;
  bool fieldHasCharAttrs = false;
  for (int32_t position = 0; position < count_ && outbound_.Room() > 0; ++position) {
    if (current_->HasCharAttrStore() && (fieldHasCharAttrs || current_->fields.empty())) {
      const CharAttr& record = current_->charAttrs[position];
      if (!SameCharAttr(record, last)) {
        last = record;
        std::vector<uint16_t> orders;
        const auto add = [&](uint8_t type, uint8_t value) { orders.insert(orders.end(), {setAttribute, type, value}); };
        if (record.flags == 0 && types == kReplyAllTypes) add(kAttrReset, 0);
        if ((record.flags & kCharForeground) && (types & kReplyForeground)) add(kAttrForeground, record.foreground);
        if ((record.flags & kCharBackground) && (types & kReplyBackground)) add(kAttrBackground, record.background);
        if ((record.flags & kCharHighlighting) && (types & kReplyHighlighting)) {
          add(kAttrHighlighting, record.highlighting);
        }
        if ((record.flags & kCharCharacterSet) && (types & kReplyCharacterSet)) {
          add(kAttrCharacterSet, record.characterSet);
        }
        if ((record.flags & kCharTransparency) && (types & kReplyTransparency)) add(kAttrTransparency, 0);
        if (!outbound_.Append(orders)) break;
      }
    }
    if (current_->IsFieldAttribute(position)) {
      const FieldRecord* field = FindField(position);
      AppendStartFieldExtended(field);
      fieldHasCharAttrs = field && (field->flags & kFieldCharacterAttributes);
    } else {
      outbound_.Append(current_->Character(position), Concealed(position));
    }
  }
}

void Engine::AppendAddress(int32_t address) {
  const auto bytes = EncodeBufferAddress(address);
  outbound_.Append({kOrderSetBufferAddress, bytes[0], bytes[1]});
}

void Engine::ReadModifiedFields() {
  int32_t index = -1;
  FieldSpan span;
  while (NextField(index, span)) {
    if (!current_->IsFieldAttribute(span.attributeAddress) || !(current_->Word0(span.attributeAddress) & kFaMdt)) {
      continue;
    }
    if (outbound_.Room() < 3) return;
    AppendAddress(span.dataStart);
    for (int32_t i = 0, position = span.dataStart; i < span.length; ++i) {
      const uint16_t character = current_->Character(position);
      if (character != 0 && !outbound_.Append(character, Concealed(position))) return;
      position = position == LastAddress() ? 0 : position + 1;
    }
  }
}

void Engine::ReadAllText() {
  int32_t first = 0;
  while (first < count_ && current_->Character(first) == 0) ++first;
  for (int32_t position = first; position < count_; ++position) {
    const uint16_t character = current_->Character(position);
    if (character != 0 && !outbound_.Append(character)) return;
  }
}

void Engine::AppendReadModifiedData() {
  if (!HasSpace()) return;
  if (current_->fields.empty()) {
    ReadAllText();
  } else {
    ReadModifiedFields();
  }
}

void Engine::SendExtendedFunctionReply() {
  outbound_.Start(kAidStructuredField);
  outbound_.Append({0x00, 0x1C, 0xEF, 0xE0, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x50, 0x00, 0x00,
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x21, 0x01, 0x04, 0x22, 0x01, 0x02});
  SendBlock();
}

}  // namespace ql::ibm3270
