/*
 * Keeps the text of a print job in one block of equally long rows and steps through it. Prepare
 * sizes the block and ends each row with CR and LF, the caller fills in the text, and Advance
 * moves on by one row. After the last row Advance calls Cancel, which gives the memory back.
 */
#include "vtengine/vtprintjob.h"

#include <new>

namespace ql::vt {

bool PrintJob::Prepare(int32_t rows, int32_t columns) {
  rows_ = rows;
  // Two units more than the screen width leave room for the line end: 80 columns give rows of 82
  // units.
  lineLength_ = columns + 2;
  try {
    lines_.assign(static_cast<size_t>(rows_) * lineLength_, u' ');
  } catch (const std::bad_alloc&) {
    lines_.clear();
    return false;
  }
  for (int32_t row = 0; row < rows_; ++row) {
    char16_t* line = Row(row);
    line[columns] = u'\r';
    line[columns + 1] = u'\n';
  }
  return true;
}

bool PrintJob::Advance() {
  // With three rows and next_ at 0, two calls return true and the third frees the block and
  // returns false. Text taken from the block must therefore be sent before this call.
  if (++next_ < rows_) return true;
  Cancel();
  return false;
}

void PrintJob::Cancel() {
  lines_.clear();
  lines_.shrink_to_fit();
  next_ = -1;
}

}  // namespace ql::vt
