// Defining, changing, removing and laying out the fields of the window's
// page.
#include <algorithm>

#include "api/displaymessages.h"
#include "blockstore/cellflags.h"
#include "emulbase/emulsession.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// The attribute flags that mark a field defined in reverse or in the
// emphasised colour.
constexpr uint32_t kHighlightFlags = kCellReverse;
// The cell flags of a field defined over a LINC header.
constexpr uint32_t kHiddenFlags = kCellHidden;
// The LINC header: a protected first field at the page's origin, 20
// cells long, and a protected tab-stop field defined after it at column 21.
constexpr int32_t kLincHeaderLength = 20;
constexpr int32_t kLincFieldColumn = 21;

// The field attribute word of the DisplayFlags rule for a flag word.
uint32_t DisplayFlagsOf(uint32_t flags) {
  const BlockField field(0, 0, 0, kBlankAttr, false, FieldFlagRecord{flags, 0});
  return field.DisplayFlags();
}

}  // namespace

void BlockWindow::LayoutField(BlockField& field) {
  const uint16_t bits = static_cast<uint16_t>((field.IsProtected() ? block::kFlagProtectedField : 0) | (field.type & 7));
  const int32_t length = memory_->MarkField(field.startRow, field.startColumn, pageBottom_, memoryRight_, bits);
  field.length = length;
  const int32_t width = Width();
  const int64_t last = int64_t{field.startColumn} + std::max(length, 1) - 1;
  field.endRow = field.startRow + static_cast<int32_t>(last / width);
  field.endColumn = static_cast<int32_t>(last % width);
}

void BlockWindow::RelayoutFields() {
  memory_->ClearFieldBits(memoryTop_, 0, pageBottom_, Columns() - 1);
  BlockFieldList& fields = memory_->Fields();
  BlockField* first = fields.First(page_, false);
  for (BlockField* field = first; field;) {
    LayoutField(*field);
    field = fields.Next(field, page_);
    if (field == first) break;
  }
  ApplyAttributesFrom(currentAttribute_, {memoryTop_, memoryLeft_}, kAttributeFromStart, true);
}

void BlockWindow::RelayoutFieldsIn(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  const CellPosition first = ToMemory({row, column});
  const CellPosition last = ToMemory({endRow, endColumn});
  memory_->ClearFieldBits(first.row, first.column, last.row, last.column);
  BlockFieldList& fields = memory_->Fields();
  BlockField* start = fields.FindAt(page_, first.row, first.column, false);
  const BlockField* pageFirst = fields.First(page_, false);
  for (BlockField* field = start; field;) {
    if (field->startRow > last.row) break;
    if (field->startRow >= first.row && field->startColumn >= first.column && field->startColumn <= last.column)
      LayoutField(*field);
    field = fields.Next(field, page_);
    if (field == pageFirst) break;
  }
}

BlockField* BlockWindow::InstallField(std::unique_ptr<BlockField> owned, bool atWrite, bool carryBefore,
                                      char16_t character, const BeforeLayout& beforeLayout) {
  BlockFieldList& fields = memory_->Fields();
  BlockField* field = fields.Insert(std::move(owned));
  LayoutField(*field);
  BlockField* before = fields.Previous(field, page_);
  if (before == field) before = nullptr;
  if (beforeLayout) beforeLayout(*field, before, character);
  const bool skip = screen_->Options().skipAttributeCell;
  if (before) {
    LayoutField(*before);
    if (carryBefore) ApplyAttributesFrom(before->colour, before->Start(), skip ? kBeginAfterStart | kStopAtField : kStopAtField, true);
  }
  if (!skip) {
    ApplyAttributesFrom(field->colour, field->Start(), kStopAtField, true);
    return field;
  }
  if (atWrite) {
    PutAttributeAtCursor(field->colour, character, field);
    if (writeAtCursor_)
      CursorRight(1, screen_->Options().rightWrapKind, screen_->Options().downWrapKind);
    else
      AdvanceBufferColumn(1, screen_->Options().downWrapKind);
  } else {
    PutAttributeCell(field->colour, field->Start(), u' ');
    AdvanceBufferColumn(1, screen_->Options().downWrapKind);
  }
  return field;
}

BlockField* BlockWindow::DefineField(int32_t row, int32_t column, const CellAttr& attribute, int32_t type,
                                     bool modified, bool isProtected, bool reserved1, bool tabStop, bool reserved2,
                                     bool implicit) {
  const CellPosition at = ToMemory({row, column});
  if (!OnPage(at)) return nullptr;
  return InstallField(std::make_unique<BlockField>(page_, at.row, at.column, 0, attribute, type, modified, isProtected,
                                                   reserved1, tabStop, reserved2, implicit),
                      false, true, u' ');
}

BlockField* BlockWindow::DefineFieldFromFlags(int32_t row, int32_t column, const CellAttr& attribute, bool modified,
                                              const FieldFlagRecord& record) {
  const CellPosition at = ToMemory({row, column});
  if (!OnPage(at)) return nullptr;
  return InstallField(std::make_unique<BlockField>(page_, at.row, at.column, attribute, modified, record), false, true,
                      u' ');
}

BlockField* BlockWindow::DefineFieldAtBufferAddress(bool modified, FieldFlagRecord record, char16_t character) {
  const CellPosition at = WriteMemoryPosition();
  if (!OnPage(at)) return nullptr;
  CellAttr attribute = memory_->AttributeAt(at.row, at.column);
  const bool isProtected = record.flags & kFieldProtected;
  if (!isProtected && !(record.flags & kFieldRightJustified) && (attribute.flags & kHighlightFlags))
    record.flags |= kFieldEmphasised;
  if ((record.flags & kFieldNeverMerged) && attribute.flags == kCellHidden) record.flags |= kFieldReverse;
  if (const BlockField* there = memory_->Fields().FindAt(page_, at.row, at.column, false)) {
    if (isProtected && record.introducer != kIntroducerCellColour &&
        ((!there->IsProtected() && !there->Is(kFieldRightJustified)) || there->Is(kFieldCellColour))) {
      record.flags |= kFieldSilent;
      if (there->Is(kFieldNeverMerged)) {
        attribute = there->colour;
        record.flags |= kFieldCellColour;
      }
    }
    if (there->Is(kFieldSilent)) record.flags |= kFieldSilent;
  }
  return InstallField(std::make_unique<BlockField>(page_, at.row, at.column, attribute, modified, record), true, false,
                      character, [this, &record](BlockField& installed, BlockField* before, char16_t& cell) {
                        if (before) {
                          // A field that stops being silent is told to the display model then.
                          const bool wasSilent = before->Is(kFieldSilent);
                          before->flags = (before->flags & ~kFieldSilent) | (installed.flags & kFieldSilent);
                          if (wasSilent && !before->Is(kFieldSilent)) memory_->Fields().ReportInserted(*before);
                        }
                        if (screen_->Options().suppressLincHeader && CheckLincHeader(installed, before, record))
                          cell = u' ';
                      });
}

bool BlockWindow::CheckLincHeader(BlockField& field, BlockField* before, const FieldFlagRecord& record) {
  BlockFieldList& fields = memory_->Fields();
  BlockField* header = before;
  if (header && !header->Is(kFieldTabStop) && header->Is(kFieldNoColour)) {
    header = fields.Previous(header, page_);
    if (header == &field) header = nullptr;
  }
  if (!header) return false;
  LayoutField(*header);
  const CellPosition at = WriteMemoryPosition();
  const int32_t rowBase = WriteRowBase();
  bool hidden = false;
  if ((record.flags & kFieldProtected) && (record.flags & kFieldTabStop) && at.row == rowBase &&
      at.column == kLincFieldColumn + memoryLeft_ && header == fields.Head() && header->IsProtected() &&
      header->startRow == rowBase && header->startColumn == 0 && header->length == kLincHeaderLength) {
    for (BlockField* marked : {&field, header}) {
      marked->flags |= kFieldLincHeader;
      marked->colour.flags |= kHiddenFlags;
    }
    const CellAttr cell = memory_->AttributeAt(at.row, at.column);
    PutAttributeCell(cell, header->Start(), u' ');
    const int64_t after = int64_t{header->endRow} * Columns() + header->endColumn + 1;
    PutAttributeCell(cell, {static_cast<int32_t>(after / Columns()), static_cast<int32_t>(after % Columns())}, u' ');
    hidden = true;
  }
  ApplyAttributesFrom(header->colour, header->Start(), kStopAtField, true);
  return hidden;
}

BlockField* BlockWindow::DefineFieldWithAttribute(bool modified, FieldFlagRecord record, const CellAttr& attribute,
                                                  char16_t character) {
  const CellPosition at = WriteMemoryPosition();
  if (!OnPage(at)) return nullptr;
  record.flags &= ~kFieldSilent;
  return InstallField(std::make_unique<BlockField>(page_, at.row, at.column, attribute, modified, record), true, true,
                      character, [](BlockField& installed, BlockField* before, char16_t& cell) {
                        if (!installed.Is(kFieldTabStop) && installed.Is(kFieldNoColour) && before &&
                            before->Is(kFieldLincHeader))
                          cell = u' ';
                      });
}

int32_t BlockWindow::ChangeField(int32_t selector, FieldFlagRecord record, CellAttr attribute, char16_t character) {
  if (attribute == kNoAttribute) selector &= ~(kApplyAddColour | kApplyRemoveColour);
  if ((attribute.flags & kHighlightFlags) && !(record.flags & (kFieldRightJustified | kFieldProtected)))
    record.flags |= kFieldEmphasised;
  const CellPosition at = WriteMemoryPosition();
  BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
  if (!field) return 0;
  field->ApplyFlags(selector, record, attribute.flags);
  if (!(selector & kApplyRemoveColour)) LayoutField(*field);
  if (selector & (kApplyAddColour | kApplyReset | kApplyRemoveColour)) {
    int32_t mode = 0;
    if (selector == kApplyAddColour) mode = kOrAttribute | kStopAtField;
    if (selector == kApplyReset) mode = kStopAtField;
    if (selector == kApplyRemoveColour) {
      mode = kStopAtField;
      const CellAttr cell = memory_->AttributeAt(at.row, at.column);
      attribute = {cell.flags & ~attribute.flags, cell.colour1, cell.colour2};
    }
    ApplyAttributesFrom(attribute, field->Start(), mode, true);
  }
  if (screen_->Options().skipAttributeCell) {
    PutAttributeAtCursor(field->colour, character, field);
    AdvanceBufferColumn(1, screen_->Options().downWrapKind);
  }
  FieldInfoRecord report{};
  report.size = sizeof report;
  report.row = at.row - pageTop_;
  report.col = at.column;
  report.fldAttr = DisplayFlagsOf(record.flags);
  report.visAttr = attribute.flags;
  report.fldAttrMask = 0xFFFFFFFF;
  report.visAttrMask = 0xFFFFFFFF;
  return Session().KernelMessage(kDispMsgModifyField, 0, reinterpret_cast<LPARAM>(&report));
}

void BlockWindow::RemoveFieldAt(int32_t row, int32_t column) {
  const CellPosition at = ToMemory({row, column});
  BlockFieldList& fields = memory_->Fields();
  BlockField* field = fields.FindAt(page_, at.row, at.column, true);
  if (!field) return;
  BlockField* before = fields.Previous(field, page_);
  if (before == field) before = nullptr;
  memory_->SetFlags(field->startRow, field->startColumn, block::kFlagFieldStart, 0);
  fields.Remove(field);
  if (before) {
    LayoutField(*before);
    ApplyAttributesFrom(kBlankAttr, before->Start(), kAttributeFromStart | kStopAtField, true);
  } else {
    ApplyAttributesFrom(kBlankAttr, {memoryTop_, memoryLeft_}, kStopAtField, true);
  }
}

}  // namespace ql::t27
