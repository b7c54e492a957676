// A form of a configuration description (a <Form> of its <Interface>) and
// its controls, which the property dialog runs as a dialog template; the
// control kinds and actions by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace ql::cfg {

class TConfigRunner;
struct TConfigElement;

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
  // A combo box or list box that takes its items and selection from its
  // element; set as the template is written.
  bool ListFilled = false;
};

// The kinds of nodes of the default form's tree.
enum TreeItemKind : int32_t {
  kTreeItemRoot = 0,
  kTreeItemGroup = 1,
  kTreeItemElement = 3,
};

// One node of the default form's tree; the node's item data is the index
// of its record in the form's TreeItems.
struct TreeItemRecord {
  // Empty for the root, the full group path of a group, an element's name.
  std::u16string Name;
  HTREEITEM Node = nullptr;
  // The element of an element node, else null.
  TConfigElement* Element = nullptr;
  int32_t Kind = kTreeItemRoot;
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
  // Set only on the form the property dialog generates.
  bool IsDefaultForm = false;
  // The default form has a Help button.
  bool HasHelpButton = false;

  // While the form's dialog runs: its window, and the selected tree node
  // with its record and element (null when the node is no element).
  HWND Window = nullptr;
  TConfigElement* SelectedElement = nullptr;
  // An index of TreeItems; -1 for none.
  int32_t SelectedItem = -1;
  HTREEITEM SelectedTreeItem = nullptr;
  std::vector<TreeItemRecord> TreeItems;
  // The colour chooser's custom colours, kept for the life of the form.
  std::array<COLORREF, 16> CustomColours{};
  // The text of the last failed check of a value.
  std::u16string ValidationMessage;
};

}  // namespace ql::cfg
