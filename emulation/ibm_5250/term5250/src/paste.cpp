// Pasting text into the fields as the keys would type it, the snapshot a
// paste can be undone from, the map of positions typing cannot reach, and
// the input method's characters and state.
#include <algorithm>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"
#include "term5250/term5250keys.h"

namespace ql::ibm5250 {

namespace {

using PT = PresentationTable;
constexpr char16_t kShiftOutGlyph = 0xE2F4;
constexpr char16_t kShiftInGlyph = 0xE2F5;

}  // namespace

// Copies every table entry and tells the kernel that undo is available. Holding a snapshot isn't
// enough to restore it: Paste sets pasteSnapshotValid_ separately when it has finished.
void Term5250Em::TakePasteSnapshot() {
  const PresentationEntry* entries = table_.Entries();
  pasteSnapshot_.assign(entries, entries + table_.Size());
  pasteSnapshotHeld_ = true;
  Session().KernelMessage(kKernelMsgUndoAvailable, 1, 0);
}

void Term5250Em::DropPasteSnapshot() {
  // With nothing held, the kernel gets no message.
  if (!pasteSnapshotHeld_ && pasteSnapshot_.empty()) return;
  Session().KernelMessage(kKernelMsgUndoAvailable, 0, 0);
  pasteSnapshot_.clear();
  pasteSnapshotHeld_ = false;
  pasteSnapshotValid_ = false;
}

// Types the text through DispatchKey, so the entry rules for keys apply to each character. A
// locked keyboard refuses the paste before any snapshot is replaced. Lines are laid out as a
// block: each line feed returns to the starting column, one row down.
void Term5250Em::Paste(std::u16string_view text, bool privateFormat) {
  if (inhibit_status != kKeyboardFree) return;
  pasteSnapshotValid_ = false;
  TakePasteSnapshot();
  const int32_t startRow = cursorRow_;
  const int32_t startColumn = cursorColumn_;
  const int32_t lastRow = rows_ - 1;
  bool errorStopped = false;
  int32_t before = CursorAddress();
  int32_t beforeRow = cursorRow_;
  // The last character other than tab, line feed and carriage return was
  // a double-byte one.
  bool afterDoubleByte = false;
  const bool mixedBlanks = !privateFormat && DoubleByteModel();
  characterRefused_ = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Tests the outcome of the previous character; the same test after the loop covers the last
    // one.
    if (inhibit_status != kKeyboardFree || characterRefused_) {
      errorStopped = true;
      break;
    }
    // Ends the paste when the cursor has wrapped to a row above the start, so text doesn't run on
    // at the top of the screen.
    if (cursorRow_ < startRow || cursorRow_ > lastRow) break;
    const char16_t c = text[i];
    const int32_t address = CursorAddress();
    const int32_t row = cursorRow_;
    if (c == u'\t') {
      // Advances only if the previous character moved the cursor by one cell. Typed at 100, it
      // leaves the cursor at 101 and the tab goes to the next field; if it filled the field and
      // the cursor jumped to 180, the tab would skip a field too many.
      if (address == before + 1) DispatchKey(kKeyFieldAdvance, 0);
    } else if (c == u'\n') {
      // If the character just before the feed has already carried the cursor to another row,
      // moving again would skip a row.
      if (row == beforeRow) {
        if (row + 1 > lastRow) break;
        MoveCursorTo(row + 1, startColumn);
        SetCurrentField();
        // The starting column of the new row may lie outside an input field; typing then goes on
        // in the next one.
        if (currentField_.first < 0 || currentField_.bypass) {
          table_.SetAddress(CursorAddress());
          MoveCursorToAddress(table_.NextInputField());
          SetCurrentField();
        }
      }
    } else if (c == u'\r') {
    } else if (privateFormat && DoubleByteModel() &&
               (c == PT::kShiftOut || c == PT::kShiftIn || c == kShiftOutGlyph || c == kShiftInGlyph)) {
    } else {
      const bool doubleByte = mixedBlanks && IsDoubleByteChar(c);
      if (mixedBlanks && c == u' ') {
        // With D for a double-byte character, "A DD B" types A, drops the first blank, types both
        // D, turns the second blank into a cursor right and types B.
        const bool nextDoubleByte = i + 1 < text.size() && IsDoubleByteChar(text[i + 1]);
        if (nextDoubleByte) {
          // The blank stands for the shift-out cell the entry rules place.
        } else if (afterDoubleByte) {
          // The blank after a double-byte word stands for its shift-in.
          DispatchKey(kKeyRight, 0);
        } else {
          DispatchKey(0, c);
        }
      } else {
        DispatchKey(0, c);
      }
      afterDoubleByte = doubleByte;
    }
    before = address;
    beforeRow = row;
  }
  if (inhibit_status != kKeyboardFree || characterRefused_) errorStopped = true;
  characterRefused_ = false;
  MoveCursorTo(startRow, startColumn);
  // Set only after all typing is done, as PasteUndo restores nothing without it.
  pasteSnapshotValid_ = true;
  if (errorStopped) {
    SoftReset();
  } else {
    SetCurrentField();
  }
}

void Term5250Em::PasteUndo() {
  // A snapshot taken at another table size can't be laid over this one. It is released below in
  // either case, so a paste can be undone once.
  if (pasteSnapshotValid_ && static_cast<int32_t>(pasteSnapshot_.size()) == table_.Size()) {
    for (int32_t p = 0; p < table_.Size(); ++p) table_.RestoreEntry(p, pasteSnapshot_[static_cast<size_t>(p)]);
    DisplayPresSpace();
    SetCurrentField();
  }
  Session().KernelMessage(kKernelMsgUndoAvailable, 0, 0);
  pasteSnapshot_.clear();
  pasteSnapshotHeld_ = false;
  pasteSnapshotValid_ = false;
}

// Writes 1 for cells typing can't reach and 0 for input cells. With an input field starting at 10
// and a bypass field at 20, cells 0 to 10 are 1, 11 to 19 are 0 and those from 20 on are 1.
// Without fields, all are 1.
void Term5250Em::FillProtectedMap(uint32_t* words, int32_t count) const {
  bool inInput = false;
  for (int32_t p = 0; p < count; ++p) {
    if (table_.IsFieldStart(p)) {
      words[p] = 1;
      inInput = !(table_.FfwAt(p) & PT::kFfwBypass);
      continue;
    }
    words[p] = inInput ? 0 : 1;
  }
}

void Term5250Em::InputMethodCharacter(char16_t character, int32_t kind) {
  if (!DoubleByteModel()) {
    Alarm();
    return;
  }
  // Other kinds are ignored without an alarm.
  if (kind == 2) TakeKey(0, character);
}

void Term5250Em::InputMethodState(const InputMethodRecord& record) {
  if (!DoubleByteModel()) {
    Alarm();
    return;
  }
  if (record.kind == 1) {
    imeOpen_ = true;
    imeLanguage_ = record.value;
    // The kernel hears of the mode only when a language is set and the mode isn't -1.
    if (imeLanguage_ != 0 && conversionMode_ != -1) {
      Session().KernelMessage(kKernelMsgInputMode, static_cast<WPARAM>(conversionMode_), 0);
    }
  } else if (record.kind == 2) {
    conversionMode_ = record.value;
    imeShift_ = record.letter;
    UpdateStatusRow(kStatusRedraw);
  }
}

}  // namespace ql::ibm5250
