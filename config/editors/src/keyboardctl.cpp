#include "cfgeditors/keyboardctl.h"

#include <algorithm>

#include "keyboardpainting.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace ql::cfg {
namespace {

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

void AddToUnion(RECT& all, const RECT& rect) {
  if (IsEmpty(rect)) return;
  if (IsEmpty(all)) {
    all = rect;
    return;
  }
  all = {std::min(all.left, rect.left), std::min(all.top, rect.top), std::max(all.right, rect.right),
         std::max(all.bottom, rect.bottom)};
}

}  // namespace

LRESULT KeyboardCtl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_LBUTTONDOWN: Click(KBN_KEYCLICK, lParam); return 0;
    case WM_RBUTTONDOWN: Click(KBN_KEYRIGHTCLICK, lParam); return 0;
    default: return TBaseControl::WindowProc(message, wParam, lParam);
  }
}

void KeyboardCtl::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(Window(), &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(Window(), &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  if (layout_) PaintLayout(dc, *layout_, client);
  DeleteObject(face);
  EndPaint(Window(), &paint);
}

void KeyboardCtl::Click(UINT notification, LPARAM lParam) {
  if (!layout_) return;
  const POINT point{LOWORD(lParam), HIWORD(lParam)};
  GKbKey* key = layout_->HitTest(point);
  if (!key || key->Entry(layout_->shiftState).disabled) return;
  SendMessageW(Owner()->Window(), notification, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(key));
}

void KeyboardCtl::Invalidate(const RECT* rect, bool erase) const {
  if (Window()) InvalidateRect(Window(), rect, erase ? TRUE : FALSE);
}

GKbKey* KeyboardCtl::KeyOfCode(int32_t code) const {
  for (size_t i = 0; i < layout_->KeyCount(); ++i)
    if (layout_->Key(i).code == code) return &layout_->Key(i);
  return nullptr;
}

void KeyboardCtl::SetLayout(GKbLayout* layout) {
  layout_ = layout;
  Invalidate(nullptr, true);
}

GKbKey* KeyboardCtl::SelectKeyByCode(int32_t code, bool applyShift) {
  if (!layout_) return nullptr;
  int32_t shift = 0;
  GKbKey* key = layout_->FindKeyByCode(code, shift);
  if (!key) return nullptr;
  key->pressed = true;
  if (applyShift) {
    layout_->SetShiftState(shift);
    Invalidate(nullptr, false);
  }
  Invalidate(&key->rect, false);
  return key;
}

void KeyboardCtl::DeselectKey(int32_t code) {
  if (!layout_) return;
  if (GKbKey* key = KeyOfCode(code)) {
    key->pressed = false;
    Invalidate(&key->rect, false);
  }
}

void KeyboardCtl::ClearPressed(bool all) {
  if (!layout_) return;
  RECT released{};
  for (size_t i = 0; i < layout_->KeyCount(); ++i) {
    GKbKey& key = layout_->Key(i);
    if (!key.pressed || !(all || key.modifierBits == 0 || key.IsMarked(layout_->shiftState))) continue;
    key.pressed = false;
    AddToUnion(released, key.rect);
  }
  if (layout_->KeyCount() > 0 && !IsEmpty(released)) Invalidate(&released, false);
}

void KeyboardCtl::ToggleModifier(GKbKey* key) {
  if (!layout_) return;
  if (key && key->modifierBits != 0) layout_->ToggleShift(key->modifierBits);
  Invalidate(nullptr, false);
}

void KeyboardCtl::SetShiftFromCode(int32_t code) {
  if (!layout_) return;
  layout_->SetShiftState((code >> 8) & kKbShiftIndexMask);
  Invalidate(nullptr, false);
}

int32_t KeyboardCtl::GetShiftState() const { return layout_ ? layout_->shiftState : 0; }

void KeyboardCtl::SetMark(int32_t code, bool mark) {
  if (!layout_) return;
  GKbKey* key = KeyOfCode(code);
  if (!key || key->marks[0] == mark) return;
  key->marks[0] = mark;
  Invalidate(&key->rect, false);
}

void KeyboardCtl::ClearMarks() {
  if (!layout_) return;
  for (size_t i = 0; i < layout_->KeyCount(); ++i) {
    layout_->Key(i).marks.fill(false);
    layout_->Key(i).alternateMarks.fill(false);
  }
}

void KeyListCtl::SetKeyList(const std::vector<KeyDef>* list) {
  list_ = list;
  if (!list_ || !Window()) return;
  SendMessageW(Window(), LB_RESETCONTENT, 0, 0);
  for (const KeyDef& key : *list_) SendMessageW(Window(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.Name.c_str()));
}

int32_t KeyListCtl::GetSelectedId() const {
  if (!list_ || !Window()) return -1;
  const LRESULT chosen = SendMessageW(Window(), LB_GETCURSEL, 0, 0);
  if (chosen < 0 || static_cast<size_t>(chosen) >= list_->size()) return -1;
  return (*list_)[static_cast<size_t>(chosen)].Id;
}

void KeyListCtl::SelectId(int32_t id) {
  if (!list_) return;
  const auto found = std::find_if(list_->begin(), list_->end(), [id](const KeyDef& key) { return key.Id == id; });
  SetCurSel(found == list_->end() ? -1 : static_cast<int>(found - list_->begin()));
}

void KeyListCtl::SetCurSel(int index) {
  if (Window()) SendMessageW(Window(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace ql::cfg
