// Video attributes and the fields the host defines: attribute cells, the
// default attribute, the three field definitions and the protect submode
// in which they count.
#include "blockstore/memory.h"
#include "emulbase/emulsession.h"
#include "hostparameters.h"
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653/tandemcolourmap.h"

namespace ql::tandem {
namespace {

// The five attribute bits of a video attribute character.
constexpr char16_t kAttributeBits = 0x1F;
// The bits of a field's properties character (f) and of its second one (g).
constexpr char16_t kModifiedBit = 0x01;
constexpr int32_t kTypeShift = 1;
constexpr char16_t kTypeBits = 0x07;
constexpr char16_t kReserved1Bit = 0x10;
constexpr char16_t kProtectedBit = 0x20;
constexpr char16_t kReserved2Bit = 0x01;

}  // namespace

// A space in the current attribute, alone: what follows the cell takes its
// attribute from what is put there next.
void Tandem653EmEx::EraseCell(const block::BlockWindow& window, block::CellPosition at) {
  block::BlockMemory* memory = store.Memory();
  if (!memory) return;
  const int32_t row = at.row + window.MemoryTop();
  const int32_t column = at.column + window.MemoryLeft();
  memory->FillRows(row, column, row, column, u' ', currentAttribute, false);
}

// The map reads, besides its entries, the current attribute's colours and
// whether mapping is on: the kept attributes are mapped again once any of
// them changes.
const CellAttr& Tandem653EmEx::MapVideoAttribute(char16_t code) const {
  const block::BlockWindow* window = store.CurrentWindow();
  if (!window) return kBlankAttr;
  const uint8_t colour1 = currentAttribute.colour1;
  const uint8_t colour2 = currentAttribute.colour2;
  const MappedAttributes::Inputs inputs{window->Colours().Stamp(), colour1, colour2,
                                        store.ColourMappingOn() && !ColourMappingDisable};
  return mappedAttributes_.Of(code & kAttributeBits, inputs, [window, colour1, colour2](int32_t index) {
    return window->MapAttribute({MapIndexToFlags(index), colour1, colour2});
  });
}

// An attribute cell at the buffer address in block mode, at the cursor in
// conversational mode, over the cell erased in the current attribute; what
// is written next goes to the cell after it.
void Tandem653EmEx::OnVideoAttribute(const ControlParameters& parameters) {
  block::BlockWindow* window = store.CurrentWindow();
  if (!window) return;
  const CellAttr& attribute = MapVideoAttribute(CharacterParameter(parameters, 0));
  if (!InBlockMode()) {
    store.PutErasedAttributeAtCursor(attribute, currentAttribute, moveModeA, moveModeB);
    return;
  }
  const block::CellPosition at = window->BufferAddress();
  store.PutErasedAttributeAt(attribute, currentAttribute, at.row, at.column);
  store.AdvanceBufferColumn(1);
}

void Tandem653EmEx::OnDefaultVideoAttribute(const ControlParameters& parameters) {
  currentAttribute = MapVideoAttribute(CharacterParameter(parameters, 0));
  store.SetCurrentAttribute(currentAttribute);
  RecolourStatusLine();
  RedrawStatusLine();
}

void Tandem653EmEx::OnSetExtendedColours(const ControlParameters& parameters) {
  extendedColours = parameters.Number(0) != 0 && store.ColourMappingOn();
}

block::FieldDefinition Tandem653EmEx::HostField(char16_t videoAttribute, char16_t properties) const {
  block::FieldDefinition definition;
  definition.attribute = MapVideoAttribute(videoAttribute);
  definition.type = (properties >> kTypeShift) & kTypeBits;
  definition.modified = (properties & kModifiedBit) != 0;
  definition.isProtected = (properties & kProtectedBit) != 0;
  definition.reserved1 = (properties & kReserved1Bit) != 0;
  definition.tabStop = true;
  return definition;
}

// GS v f: the cell at the buffer address erased, then a field there.
void Tandem653EmEx::OnDefineField(const ControlParameters& parameters) {
  block::BlockWindow* window = store.CurrentWindow();
  if (!DefiningFields() || !window) return;
  const block::CellPosition at = window->BufferAddress();
  EraseCell(*window, at);
  store.DefineField(store.CurrentWindowIndex(), writePage, at.row, at.column,
                    HostField(CharacterParameter(parameters, 0), CharacterParameter(parameters, 1)));
}

// ESC [ v f g: a field at the buffer address, g's bit 0 its second
// reserved property.
void Tandem653EmEx::OnDefineFieldWithProperties(const ControlParameters& parameters) {
  if (!DefiningFields()) return;
  block::FieldDefinition definition = HostField(CharacterParameter(parameters, 0), CharacterParameter(parameters, 1));
  definition.reserved2 = (CharacterParameter(parameters, 2) & kReserved2Bit) != 0;
  store.DefineField(store.CurrentWindowIndex(), writePage, store.BufferRow(), store.BufferColumn(), definition);
}

// ESC and a grave accent: every character that follows is one of the
// definition's, in table 2, until it ends.
void Tandem653EmEx::OnStartExtendedField() {
  extendedField.Begin(Session().CurrentSequenceTable());
  Session().SelectSequenceTable(kFieldDefinitionTable);
  Session().SetPrintableRange(kFieldDefinitionTable, 0, 255, 0);
}

void Tandem653EmEx::OnExtendedFieldCharacter(const ControlParameters& parameters) {
  if (!extendedField.Take(CharacterParameter(parameters, 0), currentAttribute)) return;
  Session().SelectSequenceTable(extendedField.SavedTable());
  if (!DefiningFields()) return;
  block::FieldDefinition definition = HostField(extendedField.VideoAttribute(), extendedField.Properties());
  definition.reserved2 = (extendedField.MoreProperties() & kReserved2Bit) != 0;
  if (!extendedColours) {
    store.DefineField(store.CurrentWindowIndex(), writePage, store.BufferRow(), store.BufferColumn(), definition);
    return;
  }
  definition.attribute.colour1 = extendedField.Background();
  definition.attribute.colour2 = extendedField.Foreground();
  definition.reserved3 = true;
  store.DefineFieldAtBufferAddress(definition);
}

void Tandem653EmEx::OnResetModified() {
  if (DefiningFields()) store.ResetModified();
}

void Tandem653EmEx::EnterProtectSubmode() {
  if (!InBlockMode()) return;
  protectSubmode = true;
  store.SetProtectAll(true);
  if (requestedFormat != currentFormat || NoOfPages != currentPages) SetScreenFormat(requestedFormat, NoOfPages);
  // The pages cleared, and each gets its implicit field again.
  ClearTerminal(kClearRelayout);
}

void Tandem653EmEx::LeaveProtectSubmode() {
  if (!InBlockMode()) return;
  protectSubmode = false;
  store.SetProtectAll(false);
  if (requestedFormat != currentFormat || NoOfPages != currentPages) SetScreenFormat(requestedFormat, NoOfPages);
}

}  // namespace ql::tandem
