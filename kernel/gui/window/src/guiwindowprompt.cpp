// The prompt edit box of the terminal window: opened over a screen field
// at the emulation's request, its entry sent to the emulation as text
// followed by the key that ended it.
#include <algorithm>

#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {
namespace {

// The attribute whose colours the box takes on request.
constexpr CellAttr kPromptAttr{0, 0x00, 0x0F};

}  // namespace

int32_t TGuiWindow::PromptRequest(const PromptEditRequest* request) {
  if (!request) return TE_INVALID_PARAM;
  if (request->size != static_cast<int32_t>(sizeof(PromptEditRequest))) return TE_WRONGSIZE;
  if (request->action == kPromptEditClose) {
    promptBox_.Destroy();
    return TE_OK;
  }
  if (request->action != kPromptEditOpen) return TE_OK;
  // Without a window to lay it over no box opens: the emulation handles
  // the character itself.
  if (!window_) return TE_FAIL;
  // The field's pixels: from its first column's left edge to the left edge
  // of the column after its last, cut at the client area's right edge.
  const POINT left = CellToPoint(request->row, request->firstColumn);
  const POINT right = CellToPoint(request->row, request->lastColumn + 1);
  RECT client{};
  GetClientRect(window_, &client);
  const int32_t rightEdge = std::min<int32_t>(right.x, client.right);
  if (request->flags & kPromptEditScreenColours) {
    const AttrMap& colours = owner_.Colours();
    const DisplayAttr look = colours.GetDisplayAttr(kPromptAttr, attributeMask_);
    promptBox_.SetColours(colours.PaletteColour(look.foreground), colours.PaletteColour(look.background));
  } else {
    promptBox_.ClearColours();
  }
  HFONT font = fonts_.FontFor(FontKey{kBaseFontIndex, 0});
  promptBox_.Create(window_, left.x, left.y - 2, cellHeight_ + 4, rightEdge - left.x - 2,
                    (request->flags & kPromptEditPassword) != 0, request->mode, font);
  if (request->firstCharacter != 0) promptBox_.SetText(std::u16string(1, static_cast<char16_t>(request->firstCharacter)));
  return TE_OK;
}

void TGuiWindow::EvNotify(const NMHDR* header) {
  if (!header || header->idFrom != static_cast<UINT_PTR>(kPromptEditControlId)) return;
  if (header->code == kPromptEditEntered) {
    std::u16string text = promptBox_.GetText();
    const WPARAM key = promptBox_.LastKeyWParam();
    const LPARAM keyData = promptBox_.LastKeyLParam();
    promptBox_.Destroy();
    session_.AskEmulation(kEmMsgPromptText, 0, text.data());
    // The entry may be a password: no copy stays.
    std::fill(text.begin(), text.end(), u'\0');
    text.clear();
    EvKeyDown(key, keyData);
  } else if (header->code == kPromptEditDestroyed) {
    if (window_) SetFocus(window_);
  }
}

}  // namespace ql
