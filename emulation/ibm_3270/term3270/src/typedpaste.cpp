// A typed paste: the text typed key by key into the fields from the cursor
// on, line by line at the cursor's column, with a copy of the presentation
// space taken before it that a paste-undo restores.
#include "term3270/em3270.h"
#include "term3270/term3270keys.h"

namespace ql::ibm3270 {

namespace {

constexpr uint16_t kTab = 0x09;
constexpr uint16_t kLineFeed = 0x0A;
constexpr uint16_t kCarriageReturn = 0x0D;
constexpr uint16_t kBlank = 0x20;
constexpr uint16_t kNoUnit = 0xFFFF;

// Shift and symbol codes a paste of the module's own clipboard format skips
// with double-byte characters on.
bool SkippedInPrivateFormat(uint16_t unit) {
  return unit == 0x0E || unit == 0x0F || unit == 0xE2F4 || unit == 0xE2F5;
}

}  // namespace

void Em3270::TypedPaste(std::span<const uint16_t> units, bool privateFormat) {
  const Partition* partition = CurrentPartition();
  if (!partition || partition->columns <= 0) return;
  undo_.SetAvailable(false);
  SaveUndoCopy();
  const int32_t columns = partition->columns;
  const int32_t start = CursorAddress();
  const int32_t startRow = start / columns + 1;
  const int32_t startColumn = start % columns + 1;
  const int32_t rowLimit = partition->viewportRows;
  int32_t line = startRow;
  int32_t notedAddress = start;
  int32_t notedRow = startRow;
  const auto note = [&] {
    notedAddress = CursorAddress();
    notedRow = notedAddress / columns + 1;
  };
  uint16_t previous = kNoUnit;
  for (size_t i = 0; i < units.size() && StatusCode() == kStatusReady; ++i) {
    const uint16_t unit = units[i];
    if (unit == kTab) {
      if (CursorAddress() == notedAddress + 1) {
        note();
        HandleKeyPress(0, kKeyTab);
      }
    } else if (unit == kLineFeed) {
      if (notedRow == line) {
        ++line;
        if (line > rowLimit) break;
        MoveCursorTo((line - 1) * columns + startColumn - 1);
      }
      note();
    } else if (unit == kCarriageReturn) {
      // Line ends are the line feeds.
    } else if (unit == kBlank && !privateFormat) {
      if (i + 1 < units.size() && IsDoubleByteDisplayChar(units[i + 1])) {
        // A blank before a double-byte character is dropped.
      } else if (previous != kNoUnit && IsDoubleByteDisplayChar(previous)) {
        HandleKeyPress(0, kKeyRight);
      } else {
        note();
        HandleKeyPress(unit, kKeyCharacter);
      }
    } else if (privateFormat && settings3270_.DBCSEnabled && SkippedInPrivateFormat(unit)) {
      // Not typed.
    } else {
      note();
      HandleKeyPress(unit, kKeyCharacter);
    }
    previous = unit;
    if (line < startRow || line > rowLimit) break;
  }
  MoveCursorTo(start);
  screenDirty_ = true;
  RefreshDisplay(true);
  undo_.SetAvailable(true);
}

}  // namespace ql::ibm3270
