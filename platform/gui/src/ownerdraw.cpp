/*
 * Draws one item of an owner-drawn control by sending WM_DRAWITEM to the control's parent. The
 * record's device context comes from a LentContext around the toolkit's context, with a font
 * already selected. Record and context are locals that end with the call, so the parent has to
 * finish drawing inside the message.
 */
#include "ownerdraw.h"

#include "gdiobjects.h"
#include "platform/dialogs.h"

namespace ql::gui {

LentContext::LentContext(wxDC& dc, const ManagedWindow& control) : wrapped_(dc) {
  if (!wrapped_.Handle()) return;
  // A null answer means the control has no font set; if the parent has none either, nothing is
  // selected.
  auto font = reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0));
  if (!font && control.Parent()) font = reinterpret_cast<HFONT>(SendMessageW(control.Parent(), WM_GETFONT, 0, 0));
  if (font) SelectObject(wrapped_.Handle(), font);
}

LentContext::~LentContext() = default;

void DrawItemThroughParent(wxDC& dc, const ManagedWindow& control, UINT type, UINT item, UINT action, UINT state,
                           const wxRect& area, ULONG_PTR data) {
  const HWND parent = control.Parent();
  if (!parent) return;
  const LentContext context(dc, control);
  if (!context.Handle()) return;
  DRAWITEMSTRUCT record{};
  record.CtlType = type;
  record.CtlID = static_cast<UINT>(control.Id());
  record.itemID = item;
  record.itemAction = action;
  record.itemState = state;
  record.hwndItem = control.Handle();
  record.hDC = context.Handle();
  record.rcItem = FromRect(area);
  record.itemData = data;
  SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(record.CtlID), reinterpret_cast<LPARAM>(&record));
}

}  // namespace ql::gui
