// Host characters before the parser, and the text runs it collects: their
// translation through the character sets in force and their writing with
// autowrap, insert mode, the last-column rule and character protection.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "kernelbinding/kernelinterface.h"
#include "text/vectorbytes.h"
#include "vtengine/vt.h"

namespace ql {

namespace {

constexpr int32_t kDrop = 0xFFFF;

// Characters from 0x20 to 0x7E, tested eight at a time.
[[gnu::always_inline]] inline bool IsPrintableAscii(const char16_t* text, int32_t count) {
  return count <= 0 || vectors::AllUnitsBetween(text, static_cast<size_t>(count), 0x20, 0x7E);
}

}  // namespace

void VT::RefreshCharacterFilter() {
  const bool sevenBit = InSevenBitMode() && !profile_.switches.keepEighthBit;
  for (size_t c = 0; c < filterPasses_.size(); ++c) filterPasses_[c] = started_ && (c < 0x80 || !sevenBit);
  for (char16_t c : {kNul, kCan, kSub, kDel}) filterPasses_[c] = 0;
  if (StripSingleChar && StripCharValue >= 0 && StripCharValue < 256) filterPasses_[StripCharValue] = 0;
  Session().FilterPassTableChanged();
}

int32_t VT::FilterChar(char16_t character, int32_t) {
  if (!started_) return kDrop;
  if (StripSingleChar && character == StripCharValue) return kDrop;
  if (InSevenBitMode() && !profile_.switches.keepEighthBit) character &= 0x7F;
  // The printer controller passes NUL and DEL to the printer.
  if ((character == kNul || character == kDel) && !printerController_) return kDrop;
  // CAN and SUB end a control sequence in progress; SUB is then shown.
  if ((character == kCan || character == kSub) && Session().CollectingSequence()) {
    Session().AbortSequence();
    if (character == kCan) return kDrop;
  }
  return character;
}

void VT::RefreshTextPath() {
  plainText_ = started_ && !printerController_ && asciiIdentity_ && !singleShift_ && !onStatusLine_ &&
               !anyWideRow_ && !protecting_ && !protection_.Any();
}

// Most runs are short words of printable ASCII that end before the row's
// end: they are written here with one test of the state that could make
// them anything else. Every other run takes the general path.
void VT::WriteText(const char16_t* text, int32_t count) {
  if (plainText_ && !Insert && !wrapPending_ && count > 0 && count < columns_ - column_ &&
      IsPrintableAscii(text, count)) {
    if (profile_.switches.remembersLastCharacter) lastCharacter_ = text[count - 1];
    const int32_t column = column_;
    column_ = column + count;
    cursorMoved_ = true;
    screen_.WriteRun(row_, column, text, count, attribute_);
    return;
  }
  WriteTextOtherwise(text, count);
}

void VT::WriteTextOtherwise(const char16_t* text, int32_t count) {
  if (!started_) return;
  if (profile_.switches.remembersLastCharacter && count > 0) lastCharacter_ = text[count - 1];
  OutputText(text, count);
}

void VT::OutputText(const char16_t* text, int32_t count) {
  if (printerController_) {
    kernel_.Call(kernel_.ExpPrnWriteBlock, 0, uint64_t{0}, text, static_cast<uint32_t>(count));
    return;
  }
  // Printable ASCII that the sets in force show as itself is written as it
  // came, without the copy through translated_.
  if (asciiIdentity_ && !singleShift_ && !onStatusLine_ && IsPrintableAscii(text, count)) {
    WriteTranslated(text, count);
    return;
  }
  TranslateAndWrite(text, count);
}

void VT::TranslateAndWrite(const char16_t* text, int32_t count) {
  while (count > 0) {
    const int32_t taken = std::min(count, static_cast<int32_t>(translated_.size()));
    const int32_t translated = TranslateRun(text, taken);
    if (onStatusLine_) {
      WriteStatusText(translated_.data(), translated);
    } else {
      WriteTranslated(translated_.data(), translated);
    }
    text += taken;
    count -= taken;
  }
}

// Into translated_; characters that translate to 0 are dropped. A single
// shift applies to the first character only.
int32_t VT::TranslateRun(const char16_t* text, int32_t count) {
  int32_t written = 0;
  int32_t i = 0;
  if (singleShift_ && count > 0) {
    const char16_t shifted = text[0] < translation_.size() ? translation_[text[0]] : text[0];
    singleShift_ = false;
    InstallCharsets();
    if (shifted) translated_[written++] = shifted;
    i = 1;
  }
  for (; i < count; ++i) {
    const char16_t c = text[i];
    const char16_t shown = c < translation_.size() ? translation_[c] : c;
    translated_[written] = shown;
    written += shown != 0;
  }
  return written;
}

void VT::WriteTranslated(const char16_t* text, int32_t count) {
  // The common case first: the text ends before the end of the row, no
  // wrap pending, nothing to push aside and every row single width. The
  // cursor is where the text ends once it is written.
  if (count > 0 && count < columns_ - column_ && !wrapPending_ && !anyWideRow_ && !Insert) {
    const int32_t column = column_;
    AdvanceCursor(count);
    protection_.Mark(row_, column, count, protecting_);
    screen_.WriteRun(row_, column, text, count, attribute_);
    return;
  }
  WriteAcrossRows(text, count);
}

void VT::WriteAcrossRows(const char16_t* text, int32_t count) {
  while (count > 0) {
    if (wrapPending_) {
      column_ = 0;
      Index();
    }
    const int32_t usable = UsableColumns(row_);
    if (column_ >= usable) MoveCursor(row_, usable - 1, CursorMode::kAbsolute);
    const int32_t room = usable - column_;
    if (count < room) {
      if (Insert) Shift(row_, column_, row_, usable - 1, ShiftDirection::kTowardEnd, count);
      protection_.Mark(row_, column_, count, protecting_);
      screen_.WriteRun(row_, column_, text, count, attribute_);
      AdvanceCursor(count);
      return;
    }
    // The text reaches the end of the row: the cells up to it are written
    // whole, so an insert-mode line has nothing left to push.
    protection_.Mark(row_, column_, room, protecting_);
    screen_.WriteRun(row_, column_, text, room, attribute_);
    if (!autowrap_) {
      MoveCursor(row_, usable - 1, CursorMode::kAbsolute);
      if (count > room)
        screen_.WriteChar(row_, usable - 1, text[count - 1], attribute_);
      return;
    }
    if (count == room) {
      if (profile_.switches.wrapAtOnce) {
        column_ = 0;
        Index();
      } else {
        MoveCursor(row_, usable - 1, CursorMode::kAbsolute);
        wrapPending_ = true;
      }
      return;
    }
    column_ = 0;
    Index();
    text += room;
    count -= room;
  }
}

}  // namespace ql
