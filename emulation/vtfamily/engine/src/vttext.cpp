// Host characters before the parser, and the text runs it collects: their
// translation through the character sets in force and their writing with
// autowrap, insert mode, the last-column rule and character protection.
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "kernelbinding/kernelinterface.h"
#include "vtengine/vt.h"

namespace ql {

namespace {

constexpr int32_t kDrop = 0xFFFF;

// Eight characters at a time where the machine has the registers: a
// character lies in 0x20 to 0x7E when its distance from 0x20, less 0x5E
// with saturation, is 0. The last block of a run is read ending at its end
// (overlapping the one before it), and a run of four to eight characters
// as two blocks of four side by side, tested at once, so that no character
// is tested one by one unless the run is shorter than four.
[[gnu::always_inline]] inline bool IsPrintableAscii(const char16_t* text, int32_t count) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi16(0x20);
  const __m128i span = _mm_set1_epi16(0x5E);
  auto beyond = [&](__m128i units) { return _mm_subs_epu16(_mm_sub_epi16(units, space), span); };
  auto load8 = [](const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  auto load4 = [](const char16_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
  if (count >= 4) {
    __m128i outside;
    if (count > 8) {
      outside = beyond(load8(text + count - 8));
      for (int32_t i = 0; i + 8 < count; i += 8) outside = _mm_or_si128(outside, beyond(load8(text + i)));
    } else {
      // A four-character load fills the lower half of its register: the
      // two lower halves side by side are the characters tested.
      outside = beyond(_mm_unpacklo_epi64(load4(text), load4(text + count - 4)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF;
  }
#endif
  bool printable = true;
  for (int32_t i = 0; i < count; ++i) printable &= static_cast<char16_t>(text[i] - 0x20) < 0x5F;
  return printable;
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
