/*
 * Moves characters and cell attributes between the emulation's screen and a script's variables.
 * ReadText and ReadCells provide the buffers and leave the kernel call to the callable they are
 * given. WriteCells reads the cells first, replaces either their flags or their colours, and
 * writes them back, so the half not named by CellHalf is preserved. Counts are checked before they
 * size a buffer.
 */
#include "screencells.h"

#include <algorithm>
#include <string>
#include <vector>

#include "automationcommon/variantarrays.h"
#include "memberconventions.h"

namespace ql::automation::members {
namespace {

// Cells pass to and from the kernel as a plain array, so their packed size must hold.
static_assert(sizeof(CellAttr) == 6);

constexpr uint32_t kColourBits = 0xFF;

// Colour1 is the high byte: 0x12 and 0x34 give 0x1234. WriteCells splits an element the same way.
uint16_t ColoursOf(const CellAttr& cell) { return static_cast<uint16_t>(cell.colour1 << 8 | cell.colour2); }

// Reads the array's elements of the type (the check passed) into the cells.
template <typename Element, typename Apply>
bool ApplyElements(const VARIANT& attrs, std::vector<CellAttr>& cells, Apply apply) {
  SAFEARRAY* array = ArrayOf(attrs);
  void* data = nullptr;
  if (!array || SafeArrayAccessData(array, &data) != S_OK) return false;
  const auto* elements = static_cast<const Element*>(data);
  // The array must have at least as many elements as there are cells. WriteCells checks it against
  // count first and afterwards only shrinks the cells.
  for (size_t index = 0; index < cells.size(); ++index) apply(cells[index], elements[index]);
  SafeArrayUnaccessData(array);
  return true;
}

}  // namespace

HRESULT ReadText(KernelClient& client, INT count, BSTR* text, INT* result, const TextRead& read) {
  client.lastResult = 0;
  // Refused before the cast to size_t, where -1 would become an enormous buffer size. A count of 0
  // succeeds without a kernel call and leaves the text alone.
  if (count < 0) return Report(client, result, TE_INVALID_PARAM);
  if (count == 0) return Report(client, result, 0);
  return Guarded([&] {
    std::u16string buffer(static_cast<size_t>(count), u'\0');
    uint64_t cells = 0;
    const int64_t code = read(buffer.data(), buffer.size(), &cells);
    // Exactly Count characters: those the kernel did not write stay NUL.
    const bool filled = code == 0 && cells > 0;
    if (!ReplaceText(text, filled ? std::u16string_view(buffer) : std::u16string_view())) return E_OUTOFMEMORY;
    return Report(client, result, code);
  });
}

HRESULT ReadCells(KernelClient& client, INT count, VARIANT* attrs, INT* result, CellHalf half, const CellRead& read) {
  // Cleared before the checks, so a refused or failed read does not leave old attributes behind.
  VariantClear(attrs);
  client.lastResult = 0;
  if (count < 0) return Report(client, result, TE_INVALID_PARAM);
  if (count == 0) return Report(client, result, 0);
  return Guarded([&] {
    std::vector<CellAttr> cells(static_cast<size_t>(count), kBlankAttr);
    uint64_t delivered = 0;
    const int64_t code = read(cells.data(), cells.size(), &delivered);
    if (code == 0 && delivered > 0) {
      // With 80 cells asked for and 50 delivered, the array gets 50 elements. The minimum also
      // guards against a delivered count larger than the buffer.
      cells.resize(std::min<uint64_t>(delivered, cells.size()));
      // An array that cannot be made leaves Attrs empty; the read stands.
      if (half == CellHalf::kFlags) {
        std::vector<uint32_t> flags;
        // The cells are packed: their flags are copied, never referred to.
        for (const CellAttr& cell : cells) flags.push_back(uint32_t{cell.flags});
        MakeArray(*attrs, flags);
      } else {
        std::vector<uint16_t> colours;
        for (const CellAttr& cell : cells) colours.push_back(ColoursOf(cell));
        MakeArray(*attrs, colours);
      }
    }
    return Report(client, result, code);
  });
}

HRESULT WriteCells(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result, CellHalf half) {
  if (auto refused = Refusal(client, result, client.entries.EmReadData, client.entries.EmWriteData)) return *refused;
  // The scripts' signed types of the same width: 32 bits for the flags, 16 for both colours
  // together.
  const VARTYPE element = half == CellHalf::kFlags ? VT_I4 : VT_I2;
  const int32_t checked = CheckVariantArray(*attrs, element, count);
  if (checked != 0 || count == 0) return Report(client, result, checked);
  return Guarded([&] {
    std::vector<CellAttr> cells(static_cast<size_t>(count), kBlankAttr);
    uint64_t delivered = 0;
    const int64_t code =
        client.entries.EmReadData(client.session, row, col, nullptr, cells.data(), cells.size(), &delivered);
    // Nothing read, nothing written: the read's code is the answer.
    if (code != 0 || delivered == 0) return Report(client, result, code);
    // Cells the kernel did not deliver are dropped; otherwise their blank filling would be written
    // over the screen.
    cells.resize(std::min<uint64_t>(delivered, cells.size()));
    const bool applied =
        half == CellHalf::kFlags
            ? ApplyElements<int32_t>(*attrs, cells,
                                     [](CellAttr& cell, int32_t flags) { cell.flags = static_cast<uint32_t>(flags); })
            : ApplyElements<int16_t>(*attrs, cells, [](CellAttr& cell, int16_t colours) {
                // The signed element is taken as its 16 bits: -32767 is 0x8001, so colour1 becomes
                // 0x80 and colour2 0x01.
                const auto both = static_cast<uint16_t>(colours);
                cell.colour1 = static_cast<uint8_t>(both >> 8 & kColourBits);
                cell.colour2 = static_cast<uint8_t>(both & kColourBits);
              });
    // The array could not be opened; the screen has not been written at this point.
    if (!applied) return E_FAIL;
    return Report(client, result,
                  client.entries.EmWriteData(client.session, row, col, nullptr, cells.size(),
                                             reinterpret_cast<uint64_t>(cells.data()), nullptr));
  });
}

}  // namespace ql::automation::members
