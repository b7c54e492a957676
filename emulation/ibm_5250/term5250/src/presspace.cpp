// The presentation space on the session display: the whole-screen draw,
// the cells with field words for the kernel's queries, the module's cursor
// move, the field under the cursor and the clear-unit commands.
#include <algorithm>

#include "api/cellattr.h"
#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

constexpr CellAttr kWriteMask{0, 0, 0x0F};
// How field starts and display attributes show.
constexpr CellAttr kAttributeCellAttr{0, 0, 7};
constexpr char16_t kShiftOutGlyph = 0xE2F4;
constexpr char16_t kShiftInGlyph = 0xE2F5;
constexpr char16_t kDupGlyph = 0xE360;
constexpr uint16_t kDup = 0x1C;

char16_t DotCharacter(int32_t suppressDot) {
  if (suppressDot == 0) return u'.';
  if (suppressDot == 1) return u'_';
  return u' ';
}

}  // namespace

CellAttr Term5250Em::AttributeLookup(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(T5250ColourMap::kEntries)) index = 0;
  const T5250ColourMapEntry& entry = ColourMap().entries[static_cast<size_t>(index)];
  if (Monochrome()) return {static_cast<uint32_t>(entry.mono), 0, 7};
  return {static_cast<uint32_t>(entry.feat), entry.back, entry.fore};
}

void Term5250Em::BeginShownCodes() {
  if (++drawNumber_ == 0) {
    // The count came round: no stamp may match a draw still to come.
    shownCodeDraws_.fill(0);
    drawNumber_ = 1;
  }
}

void Term5250Em::PrepareShownCode(uint16_t code) {
  const TEmCharMap& displayMap = DisplayCharMap();
  char16_t shown = TranslateHostChar(code == 0 ? PresentationTable::kHostBlank : code);
  if (shown == 0) shown = u' ';
  shownCodes_[code] = displayMap.Map(shown);
  dottedCodes_[code] = shown == u' ' ? displayMap.Map(DotCharacter(settings5250_.SuppressDotAttr)) : shownCodes_[code];
  shownCodeDraws_[code] = drawNumber_;
}

void Term5250Em::DisplayPresSpace() {
  if (!DisplayMode()) return;
  LogAppend("\n < DisplayPresSpace >\n");
  const int32_t size = std::min(table_.Size(), PresentationTable::kEntries);
  const TEmCharMap& displayMap = DisplayCharMap();
  const char16_t blank = displayMap.Map(u' ');
  const char16_t dot = DotCharacter(settings5250_.SuppressDotAttr);
  const bool doubleByte = DoubleByteModel();
  BeginShownCodes();
  const uint32_t draw = drawNumber_;
  CellAttr carried{0, 0, 15};
  bool dotMode = false;
  const char16_t* codes = shownCodes_.data();
  bool inDoubleByte = false;
  const PresentationEntry* entries = table_.Entries();
  char16_t* characters = drawCharacters_.data();
  CellAttr* attributes = drawAttributes_.data();
  constexpr uint8_t kAttributeFlags = PresentationTable::kFieldStart | PresentationTable::kDisplayAttribute;
  for (int32_t p = 0; p < size;) {
    const PresentationEntry& e = entries[p];
    if (e.flags & kAttributeFlags) {
      characters[p] = blank;
      attributes[p] = kAttributeCellAttr;
      const CellAttr looked = AttributeLookup(e.attribute >= 0x20 && e.attribute <= 0x3F ? e.attribute - 0x20 : 0);
      // The attribute map marks a dotted field with the bottom mark: its
      // blanks are drawn as dots instead, the mark taken off.
      dotMode = (looked.flags & kCellBottomMark) != 0;
      codes = dotMode ? dottedCodes_.data() : shownCodes_.data();
      carried = looked;
      carried.flags &= ~kCellBottomMark;
      inDoubleByte = false;
      ++p;
      continue;
    }
    if (!doubleByte) {
      // The run of single-byte text up to the next attribute position, all
      // in the field's attribute.
      int32_t end = p;
      for (; end < size; ++end) {
        const PresentationEntry& c = entries[end];
        if ((c.flags & kAttributeFlags) || c.value >= 256) break;
        if (shownCodeDraws_[c.value] != draw) [[unlikely]] PrepareShownCode(c.value);
        characters[end] = codes[c.value];
        attributes[end] = carried;
      }
      if (end > p) {
        p = end;
        continue;
      }
    }
    const uint16_t code = e.value == 0 ? PresentationTable::kHostBlank : e.value;
    CellAttr attribute = carried;
    char16_t shown;
    if (doubleByte && (code == PresentationTable::kShiftOut || code == PresentationTable::kShiftIn)) {
      inDoubleByte = code == PresentationTable::kShiftOut;
      if (showShiftCharacters_) {
        shown = displayMap.Map(code == PresentationTable::kShiftOut ? kShiftOutGlyph : kShiftInGlyph);
      } else {
        // The shift code itself, hidden, so the display keeps its cell.
        shown = static_cast<char16_t>(code);
        attribute.flags |= kCellHidden;
      }
      characters[p] = shown;
      attributes[p] = attribute;
      ++p;
      continue;
    }
    if (doubleByte && inDoubleByte) {
      // A pair: high byte here, low byte in the next position.
      const uint16_t low = p + 1 < size ? entries[p + 1].value : 0;
      shown = displayMap.Map(TranslateHostChar(static_cast<uint16_t>(code << 8 | (low & 0xFF))));
      characters[p] = shown;
      attributes[p] = attribute;
      attributes[p].flags |= kCellDoubleWidth;
      if (p + 1 < size) {
        ++p;
        characters[p] = shown;
        attributes[p] = carried;
        attributes[p].flags |= kCellRightHalf;
      }
      ++p;
      continue;
    }
    if (doubleByte && code == kDup) {
      characters[p] = displayMap.Map(kDupGlyph);
    } else if (code < 256) {
      if (shownCodeDraws_[code] != draw) PrepareShownCode(code);
      characters[p] = dotMode ? dottedCodes_[code] : shownCodes_[code];
    } else {
      shown = TranslateHostChar(code);
      if (shown == 0) shown = u' ';
      if (shown == u' ' && dotMode) shown = dot;
      characters[p] = displayMap.Map(shown);
    }
    attributes[p] = attribute;
    ++p;
  }
  if (size > 0) {
    screen_.WriteCells({0, 0}, {rows_ - 1, columns_ - 1}, characters, attributes, kWriteMask);
  }
  DrawAllConstructs();
}

uint32_t Term5250Em::ConvertFfw(uint16_t ffw) {
  uint32_t word = 0;
  if (ffw & 0x1000) word |= 0x200000;
  if (ffw & 0x2000) word |= 0x1000;
  if (ffw & 0x0008) word |= 0x20000;
  if (ffw & 0x0020) word |= 0x10000;
  if (ffw & 0x0040) word |= 0x8000;
  if (ffw & 0x0080) word |= 0x4000;
  switch (ffw & 0x0700) {
    case 0x0000: word |= 0x0200; break;
    case 0x0100: word |= 0x0100; break;
    case 0x0200: word |= 0x0400; break;
    case 0x0300: word |= 0x0300; break;
    case 0x0500: word |= 0x0500; break;
    case 0x0700: word |= 0x0600; break;
    default: break;
  }
  switch (ffw & 0x0007) {
    case 5: word += 0x80000; break;
    case 6: word += 0x100000; break;
    case 7: word += 0x40000; break;
    default: break;
  }
  return word;
}

void Term5250Em::ReadFieldCells(int32_t start, int32_t count, char16_t* characters, uint32_t* fieldWords) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = start + i;
    if (!PresentationTable::InRoom(p)) {
      characters[i] = u' ';
      fieldWords[i] = 0;
      continue;
    }
    const PresentationEntry& e = table_.At(p);
    if (e.flags & PresentationTable::kFieldStart) {
      characters[i] = u' ';
      const uint8_t attribute = e.attribute;
      const size_t index = attribute >= 0x20 && attribute <= 0x3F ? attribute - 0x20u : 0;
      const T5250ColourMapEntry& colour = ColourMap().entries[index];
      const CellAttr looked = AttributeLookup(static_cast<int32_t>(index));
      fieldWords[i] = 0x2000 | ConvertFfw(e.value) | static_cast<uint32_t>(colour.feat) |
                      static_cast<uint32_t>(looked.colour1) << 24 | static_cast<uint32_t>(looked.colour2) << 28;
      continue;
    }
    const uint16_t code = (e.flags & PresentationTable::kDisplayAttribute) ? 0 : e.value;
    const char16_t shown = code == 0 ? u' ' : TranslateHostChar(code);
    characters[i] = shown == 0 ? u' ' : shown;
    const int32_t fieldStart = table_.FieldStartAtOrBefore(p);
    fieldWords[i] = ConvertFfw(fieldStart >= 0 ? table_.FfwAt(fieldStart) : table_.At(0).value);
  }
}

void Term5250Em::SetCursorHidden(bool hidden) {
  if (hidden == cursorHidden_) return;
  cursorHidden_ = hidden;
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = hidden ? 0 : 1;
  screen_.SetCursorDetails(details);
}

void Term5250Em::SetCursorBlink(bool on) {
  if (!settings5250_.AllowHostCursorChange) return;
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  const uint8_t blink = on ? 1 : 0;
  if (details.blink == blink) return;
  details.blink = blink;
  screen_.SetCursorDetails(details);
}

int Term5250Em::ClearUnit(bool alternate) {
  const int32_t rows = alternate ? 27 : 24;
  const int32_t columns = alternate ? 132 : 80;
  if (rows != rows_ || columns != columns_) {
    rows_ = rows;
    columns_ = columns;
    table_.SetTableSize(rows, columns);
    if (DisplayMode()) screen_.SetTextMode(rows + 1, columns);
    UpdateStatusRow(kStatusFull);
  }
  errorLineMode_ = false;
  systemRequestMode_ = false;
  Session().EventEnable(kEventFlagHostInput, 1);
  inhibit_status = kKeyboardLocked;
  insertMode_ = false;
  UpdateStatusRow(kStatusBusy | kStatusInsertOff);
  table_.ClearAnyMdt();
  table_.ClearTable();
  RemoveAllConstructs();
  // The masks of the last Start Of Header go with its screen: every
  // function key returns its data again, as after power-on.
  functionKeyMasksActive_ = false;
  sohBytes_.fill(0);
  if (DisplayMode()) screen_.ClearRows(0, rows_ - 1, AttributeLookup(2));
  DropPasteSnapshot();
  const int32_t address = !alternate && DisplayMode() ? 1 : 0;
  MoveCursorTo(address / columns_, address % columns_);
  table_.SetInsertCursorAddress(PresentationTable::kNoAddress);
  icReceivedRow_ = 1;
  icReceivedColumn_ = 1;
  pendingRead_ = 0x52;
  SetCursorBlink(false);
  screenChanged_ = false;
  receiveState_ = 1;
  return 1;
}

}  // namespace ql::ibm5250
