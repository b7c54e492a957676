// Host characters before the parser, the text runs it collects and their
// writing: translation through the character sets in force, pending wrap,
// insert mode, the last-column rule and blanks under underlines. A run is
// written a row's part at a time, which leaves the display as writing it
// a character at a time would. Also the keyboard lock.
#include <algorithm>

#include "ansi/ansi.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::ansi {
namespace {

constexpr int32_t kDrop = -1;
// FilterChar hands on the MapSingle byte as this mark plus the byte: above
// 0xFF it joins the text run in order, where the parser would otherwise
// take it for the start of a sequence.
constexpr char16_t kMappedSingle = 0xF000;

}  // namespace

void Ansi::RefreshCharacterFilter() {
  filterPasses_.fill(started_ ? 1 : 0);
  filterPasses_[kNul] = 0;
  if (MapSingle && SingleMapChar >= 0 && SingleMapChar < static_cast<int32_t>(filterPasses_.size()))
    filterPasses_[SingleMapChar] = 0;
  Session().FilterPassTableChanged();
}

int32_t Ansi::FilterChar(char16_t character, int32_t) {
  if (character == kNul) return kDrop;
  if (MapSingle && character == SingleMapChar && !printerController_ && !Session().CollectingSequence())
    return kMappedSingle | character;
  return character;
}

void Ansi::WriteText(const char16_t* text, int32_t count) {
  if (!started_) return;
  if (printerController_) {
    printer_.Write(text, static_cast<size_t>(count));
    return;
  }
  while (count > 0) {
    const int32_t taken = std::min(count, static_cast<int32_t>(shown_.size()));
    int32_t shown = 0;
    for (int32_t i = 0; i < taken; ++i) {
      const char16_t c = text[i];
      const char16_t code = c >= kMappedSingle ? static_cast<char16_t>(c & 0xFF) : c;
      const char16_t image = code < translation_.size() ? translation_[code] : code;
      shown_[shown] = image;
      shown += image != 0;
    }
    WriteShown(shown_.data(), shown);
    text += taken;
    count -= taken;
  }
}

void Ansi::WriteShown(const char16_t* shown, int32_t count) {
  if (count <= 0) return;
  lastShown_ = shown[count - 1];
  const bool insert = InsertOverstrike == kInsert;
  while (count > 0) {
    if (wrapPending_ && column_ == Columns() - 1) {
      MoveTo(row_, 0);
      Down(1, true);
    }
    const int32_t room = Columns() - column_;
    if (count < room) {
      if (insert) screen_.InsertCharacters({row_, column_}, Columns() - 1, count, attribute_);
      WriteCells(shown, count);
      MoveTo(row_, column_ + count);
      return;
    }
    // The run reaches the last column: the cells up to it are written whole.
    if (insert) screen_.InsertCharacters({row_, column_}, Columns() - 1, room, attribute_);
    WriteCells(shown, room);
    column_ = Columns() - 1;
    cursorMoved_ = true;
    shown += room;
    count -= room;
    if (!AutoWrap) {
      // Each further character takes the last column in turn.
      if (count > 0) {
        if (insert) screen_.InsertCharacters({row_, column_}, Columns() - 1, 1, attribute_);
        WriteCells(shown + count - 1, 1);
      }
      wrapPending_ = false;
      return;
    }
    wrapPending_ = true;
  }
}

void Ansi::WriteCells(const char16_t* shown, int32_t count) {
  const bool gaps = !NoGapsInUnderlines && (attribute_.flags & kUnderlines) != 0;
  if (!gaps) {
    screen_.WriteRun(row_, column_, shown, count, attribute_);
    return;
  }
  // Blanks lose every flag; the runs between them keep the attribute.
  const CellAttr blank{0, attribute_.colour1, attribute_.colour2};
  for (int32_t start = 0; start < count;) {
    const bool blanks = shown[start] == ScreenOperations::kBlank;
    int32_t end = start;
    while (end < count && (shown[end] == ScreenOperations::kBlank) == blanks) ++end;
    screen_.WriteRun(row_, column_ + start, shown + start, end - start, blanks ? blank : attribute_);
    start = end;
  }
}

// Once the screen is full of the character, each further row of it leaves
// the screen and the cursor as they were: a count beyond that is cut by
// whole rows.
void Ansi::RepeatLast(int32_t count) {
  if (lastShown_ == 0) return;
  const int32_t screen = Rows() * Columns();
  int32_t left = count > screen ? screen + (count - screen) % Columns() : count;
  std::fill(shown_.begin(), shown_.end(), lastShown_);
  while (left > 0) {
    const int32_t now = std::min(left, static_cast<int32_t>(shown_.size()));
    WriteShown(shown_.data(), now);
    left -= now;
  }
}

bool Ansi::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (emulationKey == 0 && event.character == kNoCharacter) return false;
  return keyboardLocked_;
}

}  // namespace ql::ansi
