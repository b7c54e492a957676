// The memory's checks of a typed character against its field's type, and
// the cells of a row read back with their graphics.
#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/results.h"

namespace ql::block {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
// Space, comma, minus and full stop go with letters and digits alike.
bool IsSeparator(char16_t c) { return c == u' ' || c == u',' || c == u'-' || c == u'.'; }
// A numeric field's characters: digits, the separators and plus.
bool IsNumeric(char16_t c) { return IsDigit(c) || IsSeparator(c) || c == u'+'; }

// What the field's type refuses of a character: 0 when it takes it.
int32_t EntryRefusal(const BlockField& field, char16_t c) {
  if (field.n) {
    if (field.a) return IsNumeric(c) || IsLetter(c) ? kStoreOk : kEntryNumericLetters;
    return IsNumeric(c) ? kStoreOk : kEntryNumericOnly;
  }
  if (field.d) {
    if (field.a) return IsDigit(c) || IsLetter(c) || IsSeparator(c) ? kStoreOk : kEntryLettersDigits;
    return IsDigit(c) ? kStoreOk : kEntryDigitsOnly;
  }
  if (field.a) return IsLetter(c) || IsSeparator(c) ? kStoreOk : kEntryLettersOnly;
  return kStoreOk;
}

}  // namespace

bool BlockMemory::IsFieldStart(int32_t row, int32_t column) const {
  return UnspreadFlags(row, column) & kFlagFieldStart;
}

// The held fill's cells hold its flag word.
uint16_t BlockMemory::UnspreadFlags(int32_t row, int32_t column) const {
  if (!Allocated()) return 0;
  const int64_t at = ClampedIndex(row, column);
  return (at >= held_.first ? held_.flags : flags_[at]) & ~kSpreadFlags;
}

bool BlockMemory::RowHasExplicitFieldStart(int32_t page, int32_t row) const {
  if (!Allocated() || row < 0 || row >= rows_) return false;
  for (const BlockField* field = fields_.First(page); field && field->page == page; field = field->NextInList())
    if (field->startRow == row && !field->implicit && IsFieldStart(row, field->startColumn)) return true;
  return false;
}

int32_t BlockMemory::CheckFieldEntry(int32_t page, char16_t character, int32_t row, int32_t column) {
  BlockField* field = fields_.FindAt(page, row, column);
  if (!field) return kStoreOk;
  if (field->isProtected) return kStoreRefused;
  if (const int32_t refusal = EntryRefusal(*field, character)) return refusal;
  field->modified = true;
  return kStoreOk;
}

void BlockMemory::ReadRowGraphics(int32_t row, int32_t count) const {
  Settle();
  if (!Allocated() || row < 0 || row >= rows_) return;
  bool inGraphics = false;
  const int64_t first = Index(row, 0);
  for (int64_t i = 0; i < count && i < columns_; ++i) AppendCell(first + i, inGraphics);
}

}  // namespace ql::block
