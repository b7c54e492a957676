// The operations the host's controls, the keys and the line share: forms
// mode, the delimited fields, the pages shown and written, the erasures
// to the row's and the page's end, the write position kept.
#include <algorithm>

#include "t27store/field.h"
#include "termu27/t27em.h"

namespace ql::t27 {
namespace {

// The entry modes of the store: attribute cells, and a form's cells.
constexpr uint8_t kEntryAttributeCells = 2;
constexpr uint8_t kEntryForms = 4;
// What a delimiter defines, and the mark its cell shows.
struct Delimiter {
  char16_t code;
  uint32_t flags;
  char16_t mark;
};
// Only the 0x1E row lacks kFieldNeverMerged and kFieldTabStop. 0x1C and 0x1E protect their fields,
// 0x1D and 0x1F do not, and a code without a row defines nothing.
constexpr Delimiter kDelimiters[] = {
    {u'\x1C', kFieldNeverMerged | kFieldTabStop | kFieldProtected, u'\u2666'},
    {u'\x1D', kFieldNeverMerged | kFieldTabStop | kFieldRightJustified, u'\u25B2'},
    {u'\x1E', kFieldProtected, u'\u25C4'},
    {u'\x1F', kFieldNeverMerged | kFieldTabStop, u'\u25BA'},
};
constexpr char16_t kRs = u'\x1E';
// The colours of the host's attribute cells.
constexpr CellAttr kAttributeCellColours{0, 0, 15};

}  // namespace

// Pages count from 1, so slot 0 is refused; a negative page number turns into a huge size_t and
// fails the size test.
bool T27Em::HostPageInForms() const {
  const size_t page = static_cast<size_t>(CurrentPage());
  return page > 0 && page < pages.size() && pages[page].forms;
}

void T27Em::SaveBufferAddress() {
  if (T27PageState* state = PageState(CurrentPage()); state && CurrentWindow())
    state->bufferAddress = CurrentWindow()->BufferAddress();
}

void T27Em::PutAttributeCell(uint32_t flags) {
  // The colours copied whole from a constant: built a byte at a time and
  // read back as one word, they made the processor wait on every cell.
  CellAttr attribute = kAttributeCellColours;
  attribute.flags = flags;
  screen.PutAttributeAtCursor(attribute, u' ');
  // Flags of exactly 0 or 16 also become statusAttribute; other values leave it as it was.
  if (flags == 0 || flags == 16) statusAttribute = attribute;
}

void T27Em::EraseToLineEnd() {
  screen.EraseLine(2, u' ', defaultAttribute_, HostPageInForms() ? kFillKeepingAttributes : 0);
}

void T27Em::EraseToPageEnd() {
  // On a page in forms the erasure is limited to unprotected cells and keeps their attributes, so
  // the form itself stays; on other pages no limit is passed.
  screen.EraseDisplay(2, u' ', defaultAttribute_, HostPageInForms() ? kFillUnprotected | kFillKeepingAttributes : 0);
}

// Forms mode starts only when there are fields in view. Called again on a page already in forms,
// this renews the protection of the page's lead but leaves the write position where it is.
void T27Em::SetFormsMode() {
  T27PageState* state = PageState(CurrentPage());
  if (!state || !CurrentWindow()) return;
  if (state->forms) {
    if (screen.FieldsInView()) screen.ProtectPageLead(true, CurrentPage());
    return;
  }
  if (!screen.FieldsInView()) return;
  screen.Options().entryMode = kEntryForms;
  screen.ProtectPageLead(true, CurrentPage());
  state->forms = true;
  screen.SetBlockMode(true);
  HomeWritePosition();
  if (ShowsHostBlocks()) screen.ShowWindow(kDisplayWindow, true);
}

// state->forms is not tested first, so the write position goes home even when the page was not in
// forms.
void T27Em::ResetFormsMode() {
  T27PageState* state = PageState(CurrentPage());
  if (!state || !CurrentWindow()) return;
  screen.ProtectPageLead(false, CurrentPage());
  screen.Options().entryMode = kEntryAttributeCells;
  screen.SetBlockMode(false);
  state->forms = false;
  HomeWritePosition();
}

void T27Em::DefineDelimitedField(char16_t delimiter) {
  if (HostPageInForms() || !CurrentWindow()) return;
  const auto* kind = std::find_if(std::begin(kDelimiters), std::end(kDelimiters),
                                  [delimiter](const Delimiter& d) { return d.code == delimiter; });
  if (kind == std::end(kDelimiters)) return;
  FieldFlagRecord record{kind->flags, static_cast<int32_t>(delimiter)};
  if (delimiter == kRs && RS_ResetAttributes) record.flags |= kFieldNoColour;
  const char16_t mark = RevealDelimiters ? kind->mark : u' ';
  const BlockField* there = screen.FieldAtCursor();
  // An explicit field that already starts at the cursor is changed in place instead of being
  // defined a second time. This test comes first, so an RS on such a cell also goes this way, and
  // defaultAttribute_ is not applied to it.
  if (screen.IsFieldStart(kNoPosition) && there && !there->IsImplicit()) {
    screen.ChangeField(kApplyProtection, record, kNoAttribute, mark);
  } else if (delimiter == kRs && RS_ResetAttributes) {
    screen.DefineFieldWithAttribute(false, record, defaultAttribute_, mark);
  } else {
    screen.DefineFieldAtBufferAddress(false, record, mark);
  }
  SaveBufferAddress();
}

void T27Em::SelectHostPage(int32_t page) {
  if (page < 1 || page > pagesInForce_) return;
  // The outgoing page is saved before the window and page selections below change what is current.
  SavePageState(CurrentPage());
  // The displayed page is written through the display window, another page through the host
  // window. With page 1 displayed, selecting page 2 gives false here and kHostWindow as the slot.
  hostOnDisplayPage = page == displayPage;
  const int32_t slot = hostOnDisplayPage ? kDisplayWindow : kHostWindow;
  screen.SelectWindow(slot);
  screen.SelectPage(slot, page, pages[static_cast<size_t>(page)].windowFlags);
  screen.ClearKeyboardWindow(slot);
  screen.SetHostOnDisplay(hostOnDisplayPage);
  receivedPage = page;
  hostPage = page;
  RestorePageState(page);
  RedrawStatusLines();
}

void T27Em::SelectDisplayPage(int32_t page) {
  if (page == displayPage || page < 1 || page > pagesInForce_) return;
  SavePageState(displayPage);
  if (hostOnDisplayPage) SavePageState(hostPage);
  displayPage = page;
  hostOnDisplayPage = hostPage == page;
  screen.SelectPage(kDisplayWindow, page, pages[static_cast<size_t>(page)].windowFlags);
  // When the display leaves the host's page, the host window has to take that page over. With both
  // on page 1, showing page 2 puts page 2 in the display window and page 1 in the host window.
  if (!hostOnDisplayPage)
    screen.SelectPage(kHostWindow, hostPage, pages[static_cast<size_t>(hostPage)].windowFlags);
  screen.SelectWindow(hostOnDisplayPage ? kDisplayWindow : kHostWindow);
  screen.SetHostOnDisplay(hostOnDisplayPage);
  RestorePageState(page);
  if (!hostOnDisplayPage) RestorePageState(hostPage);
  screen.ShowWindow(kDisplayWindow, true);
  keyboardUnlocked = true;
  if (receivedPage == page) receivedPage = -1;
  RedrawStatusLines();
}

void T27Em::HostCursorToHostPage() {
  BlockWindow* window = CurrentWindow();
  if (!window) return;
  if (HostPageInForms()) screen.TabToField(1);
  if (!hostOnDisplayPage) SelectDisplayPage(hostPage);
  // SelectDisplayPage may have moved the selection from the host window to the display window, so
  // the pointer is fetched again before the write position is read.
  window = CurrentWindow();
  const CellPosition write = window->BufferAddress();
  window->MoveCursorInMemory(write.row, write.column, true);
  if (T27PageState* state = PageState(hostPage)) {
    state->bufferAddress = write;
    state->cursor = window->Cursor();
  }
}

}  // namespace ql::t27
