// The host's printable text: on the page, in the insert path, on the
// message line or as line graphics; and graphics mode's own commands.
#include "blockstore/results.h"
#include "bull7800/vipex.h"
#include "emulbase/emulsession.h"

namespace ql::bull {
namespace {

// The ranges of graphics characters: the current graphics attribute for
// "A"-"K", then dim, blinking, and both, for the three ranges after it.
struct GraphicsRange {
  char16_t first;
  char16_t last;
  bool current;
  uint32_t flags;
};
constexpr GraphicsRange kGraphicsRanges[] = {
    {u'A', u'K', true, 0},
    {u'Q', u'[', false, kCellDim},
    {u'a', u'k', false, kCellBlink},
    {u'q', u'{', false, kCellBlink | kCellDim},
};
// What the graphics commands "0" to "3" make the current attribute.
constexpr uint32_t kGraphicsAttributeFlags[] = {0, kCellDim, kCellBlink, kCellBlink | kCellDim};
// A graphics cell keeps its own reverse video.
constexpr uint32_t kGraphicsKeepMask = kCellReverse;
constexpr int32_t kInsertInRow = 1;

}  // namespace

void VIPEx::WriteText(const char16_t* text, int32_t count) {
  if (Message() != kReady) return;
  for (int32_t i = 0; i < count; ++i) {
    const char16_t character = Session().TranslateChar(text[i]);
    if (InsertFlag()) {
      store.InsertChar(store.CursorRow(), store.CursorColumn(), character, kInsertInRow, true);
    } else if (StatusLine().MessageLineMode()) {
      StatusLine().WriteMessageChar(character);
    } else if (GraphicsMode()) {
      WriteGraphicsChar(text[i]);
    } else if (const int32_t result = store.WriteChar(character, 0, 0); result != block::kStoreOk) {
      if (result == block::kStoreRefused)
        Bell();
      else
        EnterError(result);
      return;
    }
  }
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::WriteGraphicsChar(char16_t character) {
  const GraphicsRange* range = nullptr;
  for (const GraphicsRange& candidate : kGraphicsRanges)
    if (character >= candidate.first && character <= candidate.last) range = &candidate;
  block::BlockWindow* window = Window();
  if (!range || !window || store.CursorPastEnd() || FieldStartsAtCursor()) return;
  const CellAttr attribute = range->current ? graphicsAttribute_ : CellAttr{range->flags, 0, 15};
  window->WriteGraphicsChar(Session().TranslateChar(character), attribute, kGraphicsKeepMask);
}

void VIPEx::OnGraphicsAttribute(const ControlParameters& parameters) {
  const int32_t index = parameters.Final() - kGraphicsCommandFirst;
  if (index < 0 || index > kGraphicsCommandLast - kGraphicsCommandFirst) return;
  graphicsAttribute_ = {kGraphicsAttributeFlags[index], 0, 15};
}

void VIPEx::OnGraphicsHome() { store.Home(4); }

void VIPEx::OnGraphicsHomeTop() { store.Home(6); }

}  // namespace ql::bull
