// The keyboard picture ("qlkeyb4") and the key lists of the graphical
// keyboard editor, as controls of its dialog: a KeyboardCtl draws one
// layout scaled to the control, with the labels of the layout's shift
// state, the chosen key and active modifiers pressed and mapped keys
// marked, and tells the dialog of clicks on keys (KBN_KEYCLICK,
// KBN_KEYRIGHTCLICK of api/configcontrolmessages.h); a KeyListCtl fills an
// unsorted list box with key names and reads its choice as a key id.
#pragma once

#include <vector>

#include "api/configcontrolmessages.h"
#include "cfgeditors/keyboardmodel.h"
#include "cfgrunner/basedialog.h"
#include "cfgrunner/keydata.h"

namespace ql::cfg {

// The class of the picture's windows, registered with the default window
// procedure when the module starts: the dialog's KeyboardCtl gives the
// control its behaviour.
inline constexpr char16_t kKeyboardPictureClass[] = u"qlkeyb4";

class KeyboardCtl : public TBaseControl {
 public:
  using TBaseControl::TBaseControl;

  // WM_PAINT draws the picture; a left or right button press on a key
  // whose entry for the state is not disabled tells the dialog; the rest
  // goes on to the window's own procedure.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The layout shown (not owned; null shows the empty picture), the whole
  // picture repainted with erasing.
  void SetLayout(GKbLayout* layout);
  GKbLayout* Layout() const { return layout_; }

  // The key of the code (GKbLayout::FindKeyByCode) drawn pressed; with
  // applyShift the layout takes the shift state found. Null when there is
  // no layout or no such key.
  GKbKey* SelectKeyByCode(int32_t code, bool applyShift);
  // The first key of exactly the code drawn released.
  void DeselectKey(int32_t code);
  // Releases every pressed key (with all false, the modifier keys not
  // marked in the current state stay pressed).
  void ClearPressed(bool all);
  // A modifier key's bits toggled in the layout's shift state.
  void ToggleModifier(GKbKey* key);
  // The shift state of a mapping code's modifier bits, without the
  // alternate set.
  void SetShiftFromCode(int32_t code);
  int32_t GetShiftState() const;
  // The first key of exactly the code marked, or unmarked, as mapped in
  // shift index 0.
  void SetMark(int32_t code, bool mark);
  // Every mark of every key cleared; nothing repainted.
  void ClearMarks();

 private:
  void Invalidate(const RECT* rect, bool erase) const;
  GKbKey* KeyOfCode(int32_t code) const;
  void Paint();
  void Click(UINT notification, LPARAM lParam);

  GKbLayout* layout_ = nullptr;
};

class KeyListCtl : public TBaseControl {
 public:
  using TBaseControl::TBaseControl;

  // The list shown (not owned); the list box refilled with its names.
  void SetKeyList(const std::vector<KeyDef>* list);
  // The id of the chosen entry; -1 without a list or a choice.
  int32_t GetSelectedId() const;
  // The first entry of the id chosen, or no choice when none has it.
  void SelectId(int32_t id);
  // -1 removes the choice.
  void SetCurSel(int index);

 private:
  const std::vector<KeyDef>* list_ = nullptr;
};

}  // namespace ql::cfg
