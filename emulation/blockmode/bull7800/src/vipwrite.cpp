// The host's printable text: on the page, in the insert path, on the
// message line or as line graphics; and graphics mode's own commands.
#include <algorithm>
#include <array>

#include "blockstore/results.h"
#include "blockstore/window.h"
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

// Whether every character is printable ASCII: the whole run looked at, so
// that the loop has no early exit.
bool PrintableAscii(const char16_t* text, int32_t count) {
  uint16_t outside = 0;
  for (int32_t i = 0; i < count; ++i) outside |= static_cast<uint16_t>(text[i] - u' ') > u'~' - u' ' ? 1 : 0;
  return outside == 0;
}

}  // namespace

void VIPEx::WriteText(const char16_t* text, int32_t count) {
  if (Message() != kReady) return;
  if (InsertFlag() || StatusLine().MessageLineMode() || GraphicsMode())
    WriteTextByCharacter(text, count);
  else
    WritePlainText(text, count);
}

void VIPEx::WriteTextByCharacter(const char16_t* text, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const char16_t character = Session().TranslateChar(text[i]);
    if (InsertFlag())
      store.InsertChar(store.CursorRow(), store.CursorColumn(), character, kInsertInRow, true);
    else if (StatusLine().MessageLineMode())
      StatusLine().WriteMessageChar(character);
    else
      WriteGraphicsChar(text[i]);
  }
  RefreshStatus(VipStatusLine::kPosition);
}

// While the session's map shows printable ASCII as itself, a run of
// printable ASCII goes to the window as it came; any other run is mapped a
// piece at a time. A run the session took as printable ASCII is not looked
// at again.
void VIPEx::WritePlainText(const char16_t* text, int32_t count) {
  block::BlockWindow* window = Window();
  if (!window) {
    RefreshStatus(VipStatusLine::kPosition);
    return;
  }
  const bool asItCame = Session().DisplayMapKeepsAscii() &&
                        (Session().IsPrintableAsciiRun(text, count) || PrintableAscii(text, count));
  const block::BlockStoreOptions& options = store.Options();
  int32_t written = 0;
  const int32_t result = asItCame ? window->WriteTextUntilRefused(text, count, options.rightWrapKind,
                                                                  options.downWrapKind, written)
                                  : WriteMappedText(*window, text, count);
  if (result != block::kStoreOk) {
    TextRefused(result);
    return;
  }
  RefreshPosition(*window);
}

int32_t VIPEx::WriteMappedText(block::BlockWindow& window, const char16_t* text, int32_t count) {
  const block::BlockStoreOptions& options = store.Options();
  std::array<char16_t, 128> mapped;
  for (int32_t done = 0; done < count;) {
    const int32_t piece = std::min(count - done, static_cast<int32_t>(mapped.size()));
    for (int32_t i = 0; i < piece; ++i) mapped[static_cast<size_t>(i)] = Session().TranslateChar(text[done + i]);
    int32_t written = 0;
    const int32_t result =
        window.WriteTextUntilRefused(mapped.data(), piece, options.rightWrapKind, options.downWrapKind, written);
    if (result != block::kStoreOk) return result;
    done += piece;
  }
  return block::kStoreOk;
}

// The bell or the message comes with the position of the characters
// written, as it does when the host's data is split before the one refused.
void VIPEx::TextRefused(int32_t result) {
  RefreshStatus(VipStatusLine::kPosition);
  if (result == block::kStoreRefused)
    Bell();
  else
    EnterError(result);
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
