// What the display and emulation members share: counted reads of a
// screen's text and of its cells' flags or colours into the caller's
// values, and the emulation's writes of one half of the cells' attributes.
#pragma once

#include <cstdint>
#include <functional>

#include "api/cellattr.h"
#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// A kernel read of `count` cells into the buffer (text or attributes); its
// code, with the cells read in `read`.
using TextRead = std::function<int64_t(char16_t* buffer, uint64_t count, uint64_t* read)>;
using CellRead = std::function<int64_t(CellAttr* cells, uint64_t count, uint64_t* read)>;

// Count characters: 20 below 0 and nothing at 0; otherwise the text of
// exactly Count characters, NUL beyond those read (empty when the kernel
// fails or reads none). Result and LastResult the code.
HRESULT ReadText(KernelClient& client, INT count, BSTR* text, INT* result, const TextRead& read);

// Which half of a cell's attribute an array carries: the flags word, or
// the two colour indices (colour 1 x 256 + colour 2).
enum class CellHalf { kFlags, kColours };

// The cells' flags (VT_UI4) or colours (VT_UI2) of the cells read into the
// caller's variant, cleared first; the kernel's buffer starts as blank
// cells ({0, 0, 15}).
HRESULT ReadCells(KernelClient& client, INT count, VARIANT* attrs, INT* result, CellHalf half, const CellRead& read);

// The emulation's cells read and written back with one half replaced by
// the array's elements (VT_I4 flags, VT_I2 colours), the other half as it
// was read; only the cells read are written.
HRESULT WriteCells(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result, CellHalf half);

}  // namespace ql::automation::members
