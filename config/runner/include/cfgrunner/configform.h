// A form of a configuration description (a <Form> of its <Interface>) and
// its controls, which the property dialog runs as a dialog template; the
// control kinds and actions by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql::cfg {

class TConfigRunner;

enum ControlKind : int32_t {
  kControlButton = 0,
  kControlRadioButton = 1,
  kControlCheckBox = 2,
  kControlComboBox = 3,
  kControlEdit = 4,
  kControlReadOnlyEdit = 5,
  kControlGroupBox = 6,
  kControlLabel = 7,
  kControlListBox = 8,
  kControlTree = 10,
  kControlSample = 11,
  kControlUnknown = 12,
};

enum ControlAction : int32_t {
  kActionForm = 0,
  kActionModuleSelect = 1,
  kActionConnect = 2,
  kActionOK = 3,
  kActionCancel = 4,
  kActionHelp = 5,
  kActionNone = 6,
};

// The ids of the buttons that end the property dialog other than OK and
// Cancel, which are also its end codes.
inline constexpr int32_t kIdChangeModule = 4900;
inline constexpr int32_t kIdConnect = 4901;

// A control's tag, compared folding A to Z only; an unknown tag is
// kControlUnknown. The kinds of the generated default form have no tag.
int32_t ControlKindFromName(std::u16string_view tag);
// An Action attribute; absent or unknown: kActionNone.
int32_t ControlActionFromName(std::u16string_view action);

struct TConfigControl {
  int32_t Kind = kControlUnknown;
  std::u16string Name;
  std::u16string Caption;
  // The Id attribute as the description gives it.
  std::u16string Id;
  // The TConfigElement the control edits; empty for none.
  std::u16string Element;
  // A check box shows the opposite of its element's value.
  bool Inverted = false;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  std::u16string Font;
  int32_t FontSize = 0;
  int32_t Action = kActionNone;
  // For kActionForm, the form to open.
  std::u16string ActionParam;
  // The element value a radio button stands for.
  std::u16string Value;
  // -1 until the dialog template gives the control its id.
  int32_t ControlId = -1;
};

struct TConfigForm {
  explicit TConfigForm(TConfigRunner* owner) : Runner(owner) {}

  std::u16string Name;
  std::u16string Title;
  // In dialog units.
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  std::u16string Font;
  int32_t FontSize = 0;
  std::vector<TConfigControl> Controls;
  // The runner that owns the form.
  TConfigRunner* Runner;
};

}  // namespace ql::cfg
