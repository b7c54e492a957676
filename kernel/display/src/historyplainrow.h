// The quick form of the history record encoder's commonest case, for rows
// of at least kQuickRowCells cells on processors with 256-bit integer
// vectors: a row in one attribute whose text's only code, if any, folds the
// run of equal characters it ends with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/cellattr.h"

namespace ql::history {

// The narrowest row the quick forms take: each step reads a cell and the
// three after it, sixteen cells at a time.
inline constexpr int32_t kQuickRowCells = 19;

// Whether the quick forms can run on this processor.
bool HasQuickRowForms();

struct QuickRow {
  // Whether the row's attributes are all the same.
  bool oneAttribute;
  // The words of its text written, or 0 when the row's text was not.
  size_t textWords;
};

// Of a row of `cols` cells (at least kQuickRowCells): whether it is in one
// attribute, and when it is, that attribute has none of `textFlags` (the
// flags that change the text) and the only code the text needs is the fold
// of a run of four or more that ends the row (no other run of four and no
// character taken literally before it), its text codes written to `out`.
// Whatever the answer, any of the first `cols` words of `out` may have been
// written.
QuickRow EncodeQuickRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint32_t textFlags, uint16_t* out);

}  // namespace ql::history
