/*
 * Reports field changes to the session kernel as messages. The engine reaches the three functions
 * through kKernelFieldMirror; each builds a record with the row and column of the field's
 * attribute and passes it to Send.
 */
#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// The kernel's field record of the field whose attribute lies at address,
// placed on the session screen.
FieldInfoRecord FieldAtScreen(const Engine& engine, int32_t address) {
  FieldInfoRecord record{};
  record.size = sizeof record;
  // Row and column count from zero: with 80 columns, address 165 gives row 2, column 5.
  record.row = address / engine.ScreenColumns();
  record.col = address % engine.ScreenColumns();
  return record;
}

void Send(Engine& engine, uint32_t message, FieldInfoRecord& record) {
  // The address is that of a local record in the calling function, so it is good only until that
  // function returns.
  engine.Session().KernelMessage(message, 0, reinterpret_cast<LPARAM>(&record));
}

void Inserted(Engine& engine, int32_t address, uint32_t kernelAttribute) {
  FieldInfoRecord record = FieldAtScreen(engine, address);
  record.fldAttr = kernelAttribute;
  Send(engine, kDispMsgInsertField, record);
}

void Removed(Engine& engine, int32_t address) {
  FieldInfoRecord record = FieldAtScreen(engine, address);
  Send(engine, kDispMsgDeleteField, record);
}

void Modified(Engine& engine, int32_t address, uint32_t kernelAttribute, uint32_t mask) {
  FieldInfoRecord record = FieldAtScreen(engine, address);
  record.fldAttr = kernelAttribute;
  record.fldAttrMask = mask;
  Send(engine, kDispMsgModifyField, record);
}

}  // namespace

const DisplayFieldMirror kKernelFieldMirror{Inserted, Removed, Modified};

}  // namespace ql::ibm3270
