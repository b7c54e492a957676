// Host characters before the parser and the text runs it collects:
// translation through the display map with the font's high bit, and the
// writing with wrap on (the cursor moves on as soon as the last column is
// written) or off (the last column takes the run's last character).
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "scoconsole/scoconsole.h"

namespace ql::scoconsole {
namespace {

constexpr int32_t kDrop = -1;

}  // namespace

void ScoConsoleEm::RefreshCharacterFilter() {
  filterPasses_.fill(started_ ? 1 : 0);
  if (!transparent_) {
    filterPasses_[kNul] = 0;
    filterPasses_[kCan] = 0;
  }
  Session().FilterPassTableChanged();
}

int32_t ScoConsoleEm::FilterChar(char16_t character, int32_t) {
  if (transparent_) return character;
  if (character == kNul) return kDrop;
  if (character == kCan) {
    Session().AbortSequence();
    return kDrop;
  }
  return character;
}

void ScoConsoleEm::WriteText(const char16_t* text, int32_t count) {
  if (!started_ || count <= 0) return;
  if (transparent_) {
    printer_.Write(text, static_cast<size_t>(count));
    return;
  }
  while (count > 0) {
    const int32_t taken = std::min(count, static_cast<int32_t>(shown_.size()));
    int32_t shown = 0;
    for (int32_t i = 0; i < taken; ++i) {
      const char16_t code = text[i] < translation_.size() ? static_cast<char16_t>(text[i] | highBit_) : text[i];
      const char16_t image = code < translation_.size() ? translation_[code] : code;
      shown_[static_cast<size_t>(shown)] = image;
      shown += image != 0;
    }
    WriteShown(shown_.data(), shown);
    text += taken;
    count -= taken;
  }
}

void ScoConsoleEm::WriteShown(const char16_t* shown, int32_t count) {
  while (count > 0) {
    const int32_t room = Columns() - column_;
    if (wrapMode_ != kWrapOn) {
      if (count <= room) {
        screen_.WriteRun(row_, column_, shown, count, attribute_);
        Right(count);
        return;
      }
      screen_.WriteRun(row_, column_, shown, room, attribute_);
      MoveTo(row_, Columns() - 1);
      screen_.WriteChar(row_, column_, shown[count - 1], attribute_);
      return;
    }
    const int32_t piece = std::min(count, room);
    screen_.WriteRun(row_, column_, shown, piece, attribute_);
    Advance(piece);
    shown += piece;
    count -= piece;
  }
}

// Reaching the width goes to the next row, scrolling on the last one.
void ScoConsoleEm::Advance(int32_t count) {
  const int32_t to = column_ + count;
  if (to < Columns()) {
    MoveTo(row_, to);
    return;
  }
  Down(1, true);
  MoveTo(row_, to % Columns());
}

}  // namespace ql::scoconsole
