// The per-session settings of the GUI: printing, clipboard shortcuts and
// marking, the keyboard's lock states, display options, the colours of
// three-dimensional box lines and the level up to which errors show a
// message box. Kept in the session configuration (or the host's registry
// profile); the colour scheme's two names exist only through the session's
// property hooks.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"
#include "framework/propertyvaluecolour.h"

namespace ql {

class TGuiSessionProperties : public TPropertySet {
 public:
  // Storage groups (sections), by index.
  enum : int32_t {
    kGroupSession = 0,
    kGroupClipboard = 1,
    kGroupKeyboard = 2,
    kGroupDisplay = 3,
  };
  // The ids the session's hooks act on, and the custom colour overrides.
  static constexpr int32_t kIdColourScheme = 119;
  static constexpr int32_t kIdColorScheme = 120;
  static constexpr int32_t kIdBlinkEm = 121;
  static constexpr int32_t kIdInvisEm = 122;
  static constexpr int32_t kIdColour3DFace = 127;
  static constexpr int32_t kIdColour3DDark = 130;

  TGuiSessionProperties(void* owner, TPropertyEventSink* eventSink);

  // Every value back to its default, whatever the group; the box-line
  // colours become the desktop's current colours, not overridden.
  void SetDefaults(int32_t group) override;
  // The colour overrides (ids 127 to 130) in their text form; TE_FAIL for
  // any other id.
  int32_t WriteCustomValue(int32_t id, std::u16string& out) const override;
  int32_t ReadCustomValue(int32_t id, ql::TextReader& in) override;

  // The override of a custom id from 127 to 130.
  TColourOvr& ColourOverride(int32_t id) { return colours3D_[id - kIdColour3DFace]; }
  const TColourOvr& ColourOverride(int32_t id) const { return colours3D_[id - kIdColour3DFace]; }

  bool SuppressPrinting;
  int32_t ShortcutEditCopy;
  int32_t ShortcutEditCut;
  int32_t ShortcutEditPaste;
  int32_t ShortcutEditUndoPaste;
  std::u16string UserKeyDescrFName;
  std::u16string KeyLayout;
  bool UseCtrlPgUpDown;
  bool ShiftArrowMarking;
  bool FullScreenClipboardDefault;
  bool TrimSpaceOnCopy;
  // 1 continuous, 2 rectangular.
  int32_t KeyMarkMode;
  bool PauseWhenMarked;
  bool EnableQuillonClpbrdFmt;
  // 0 numeric, 1 cursor, 2 as Num Lock says.
  int32_t numpad;
  bool numpadshift;
  // 0 no change, 1 on, 2 off.
  int32_t capslock;
  int32_t EmKbLang;
  int32_t PCKbLang;
  // Filled and taken by the session's hooks.
  std::u16string ColourScheme;
  std::u16string ColorScheme;
  bool BlinkEm;
  bool InvisEm;
  bool BlinkCfg;
  bool InvisCfg;
  int32_t BoxStyle;
  bool MergeBoxes;
  // Errors up to this level show a message box.
  int32_t MessagePopupFilter;

 private:
  // Colour3DFace, Colour3DHgh, Colour3DShadow, Colour3DDark.
  TColourOvr colours3D_[4];
};

}  // namespace ql
