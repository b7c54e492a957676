// The keyboard model's objects, and the picture side's look-ups and shift
// state.
#include "cfgeditors/keyboardmodel.h"

namespace ql::cfg {
namespace {

// A mapping code without its modifier bits 0x700.
constexpr int32_t kCodeWithoutModifiers = 0xF0FF;

size_t ShiftIndex(int32_t state) { return static_cast<size_t>(state & kKbShiftIndexMask); }

bool ShowsAlternate(const KbKey& key, int32_t state) {
  return (state & kKbAlternateSet) != 0 && key.alternateCode != 0;
}

}  // namespace

KbKey* KbLayout::CreateKey(int32_t code) { return new KbKey(code); }
KbKey* GKbLayout::CreateKey(int32_t code) { return new GKbKey(code); }
KbLayout* KbKeyboard::CreateLayout(std::string name) { return new KbLayout(std::move(name)); }
KbLayout* GKbKeyboard::CreateLayout(std::string name) { return new GKbLayout(std::move(name)); }
KbKeyboard* KbHdr::CreateKeyboard(std::string name) { return new KbKeyboard(std::move(name)); }
KbKeyboard* GKbHdr::CreateKeyboard(std::string name) { return new GKbKeyboard(std::move(name)); }

bool GKbKey::IsMarked(int32_t state) const {
  return ShowsAlternate(*this, state) ? alternateMarks[ShiftIndex(state)] : marks[ShiftIndex(state)];
}

const KbKeyShift& GKbKey::Entry(int32_t state) const {
  return ShowsAlternate(*this, state) ? alternate[ShiftIndex(state)] : normal[ShiftIndex(state)];
}

void GKbLayout::AttachKeys() {
  for (size_t i = 0; i < KeyCount(); ++i) Key(i).layout = this;
}

GKbKey* GKbLayout::FindKeyByCode(int32_t code, int32_t& shift) {
  const int32_t plain = code & kCodeWithoutModifiers;
  const int32_t index = (code >> 8) & kKbShiftIndexMask;
  shift = 0;
  for (size_t i = 0; i < KeyCount(); ++i)
    if (Key(i).code == plain) {
      shift = index;
      return &Key(i);
    }
  for (size_t i = 0; i < KeyCount(); ++i)
    if (Key(i).alternateCode != 0 && Key(i).alternateCode == plain) {
      shift = index | kKbAlternateSet;
      return &Key(i);
    }
  return nullptr;
}

GKbKey* GKbLayout::HitTest(POINT point) {
  for (size_t i = KeyCount(); i-- > 0;) {
    const RECT& rect = Key(i).rect;
    if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom) return &Key(i);
  }
  return nullptr;
}

void GKbLayout::SetShiftState(int32_t state) {
  shiftState = state;
  for (size_t i = 0; i < KeyCount(); ++i) {
    GKbKey& key = Key(i);
    if (key.modifierBits != 0 && !key.IsMarked(state)) key.pressed = (state & key.modifierBits) != 0;
  }
}

void GKbLayout::ToggleShift(int32_t bits) { SetShiftState(shiftState ^ bits); }

void GKbKeyboard::AttachLayouts() {
  for (size_t i = 0; i < LayoutCount(); ++i) Layout(i).AttachKeys();
}

}  // namespace ql::cfg
