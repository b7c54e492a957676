// The quick forms of the history record encoder's two commonest questions,
// for rows of at least kQuickRowCells cells on processors with 256-bit
// integer vectors: whether a row is in one attribute, and the text of a row
// whose only code, if any, folds the run of equal characters it ends with.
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

// Whether the `cols` attributes (at least kQuickRowCells) are all the same.
bool IsOneAttributeQuick(const CellAttr* attrs, int32_t cols);

// The text codes of a row of `cols` characters (at least kQuickRowCells)
// whose cells have no flag that changes the text, written to `out`, when
// the only code the text needs is the fold of a run of four or more that
// ends the row: no other run of four and no character taken literally
// before it. The words written, or 0 for any other row; either way any of
// the first `cols` words of `out` may have been written.
size_t EncodePlainTextQuick(const char16_t* chars, int32_t cols, uint16_t* out);

}  // namespace ql::history
