// Host characters before the parser, the text runs it hands over and
// their writing: an underscore, a backspace and a character overstrike
// into the underline rendition, backspaces take back what a run collected,
// and glyph mode writes every character at once. Also the keyboard lock.
#include <algorithm>

#include "console386/console386.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::console386 {
namespace {

constexpr int32_t kDrop = 0xFFFF;
constexpr char16_t kUnderscore = u'_';
constexpr char16_t kFirstPrintable = 0x20;
// The last code of the glyphs glyph mode writes, and the one a run ending
// in takes no column.
constexpr char16_t kFirstUnshown = 0x7F;
constexpr char16_t kNoColumn = 0xFF;

}  // namespace

int32_t Console386::FilterChar(char16_t character, int32_t) {
  if (character == kNul && !EnableNulls) return kDrop;
  return character;
}

// The overstrike state carries over between runs: the underscore, the
// backspace and the character each arrive in a run of their own.
void Console386::WriteText(const char16_t* text, int32_t count) {
  if (!started_ || count <= 0) return;
  // Plain text, the most of what hosts send, is written as it came. In a
  // run of printable ASCII alone an underscore has no backspace after it,
  // so only one at the run's end waits for the next run's.
  if (!glyphMode_ && overstrike_ == Overstrike::kNone) {
    if (Session().IsPrintableAsciiRun(text, count)) {
      PutRun(text, count);
      if (text[count - 1] == kUnderscore) overstrike_ = Overstrike::kUnderscore;
      return;
    }
    if (std::none_of(text, text + count, [](char16_t c) { return c == kUnderscore || c == kBs || c == kNul; })) {
      PutRun(text, count);
      return;
    }
  }
  collectedCount_ = 0;
  pendingBackspaces_ = 0;
  bool written = false;
  auto atOnce = [&](char16_t c, uint32_t renditions) {
    FlushCollected();
    PutChar(c, attribute_, renditions);
    written = true;
  };
  auto backspace = [&] {
    if (collectedCount_ > 0) {
      --collectedCount_;
    } else {
      ++pendingBackspaces_;
    }
  };
  // Once more backspaces came than characters were collected, the run's
  // later characters are not.
  auto collect = [&](char16_t c) {
    if (pendingBackspaces_ > 0) return;
    if (collectedCount_ == static_cast<int32_t>(collected_.size())) {
      FlushCollected();
      written = true;
    }
    collected_[static_cast<size_t>(collectedCount_++)] = c;
  };

  for (int32_t i = 0; i < count; ++i) {
    const char16_t c = text[i];
    // A NUL the filter let through is an empty run.
    if (c == kNul) continue;
    switch (overstrike_) {
      case Overstrike::kNone:
        if (glyphMode_) {
          if (c < kFirstUnshown) atOnce(c, renditions_);
        } else if (c == kBs) {
          backspace();
        } else {
          collect(c);
        }
        if (c == kUnderscore) overstrike_ = Overstrike::kUnderscore;
        break;
      case Overstrike::kUnderscore:
        if (c == kBs) {
          overstrike_ = Overstrike::kOverstrike;
          if (glyphMode_) {
            atOnce(c, renditions_);
          } else {
            backspace();
          }
        } else {
          overstrike_ = Overstrike::kNone;
          if (glyphMode_) {
            atOnce(c, renditions_);
          } else if (c >= kFirstPrintable) {
            collect(c);
          }
        }
        break;
      case Overstrike::kOverstrike:
        overstrike_ = Overstrike::kNone;
        if (glyphMode_ ? c < kFirstUnshown : c >= kFirstPrintable && c < kFirstUnshown)
          atOnce(c, renditions_ | kCellUnderline);
        break;
    }
  }

  if (pendingBackspaces_ > 0 || collectedCount_ > 0) {
    FlushCollected();
  } else if (!written && text[count - 1] != kNoColumn) {
    // A dropped character, and a NUL, take up a column.
    CursorAdvance(1);
  }
}

void Console386::FlushCollected() {
  if (pendingBackspaces_ > 0) CursorLeft(pendingBackspaces_);
  if (collectedCount_ > 0) PutRun(collected_.data(), collectedCount_);
  collectedCount_ = 0;
  pendingBackspaces_ = 0;
}

bool Console386::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (!keyboardLocked_) return false;
  if (emulationKey == 0 && event.character == kNoCharacter) return false;
  Session().Beep();
  return true;
}

}  // namespace ql::console386
