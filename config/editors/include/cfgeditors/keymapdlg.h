// The graphical keyboard editor, dialog 134: the PC keyboard above and
// the emulation keyboard below, each a picture of one layout of its
// keyboard definition file or a list of key names. Choosing a PC key
// first (mode 2) shows what it sends and makes an emulation key, a string
// or a global string its new target; choosing an emulation key first
// (mode 1) shows which PC key sends it and makes a PC key its new sender.
// The status line says what is chosen and what Map would do. Dialog 135
// ("Keyboards") chooses the layout of each side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfgeditors/keyboardctl.h"
#include "cfgeditors/keyboardmodel.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/basedialog.h"

namespace ql::cfg {

// The controls of dialogs 134 and 135.
namespace gkeymapdlg {
inline constexpr int kPcGroup = 1280;
inline constexpr int kPcPicture = 1122;
inline constexpr int kPcList = 1126;
inline constexpr int kPcShowList = 1128;
inline constexpr int kPcShift = 1134;
inline constexpr int kPcCtrl = 1131;
inline constexpr int kPcAlt = 1132;
inline constexpr int kEmGroup = 1279;
inline constexpr int kEmPicture = 1121;
inline constexpr int kEmList = 1127;
inline constexpr int kEmShowList = 1129;
inline constexpr int kStringLabel = 1125;
inline constexpr int kString = 1124;
inline constexpr int kGlobalLabel = 1135;
inline constexpr int kGlobalString = 1130;
inline constexpr int kAssist = 1362;
inline constexpr int kEmulationKeyChoice = 1136;
inline constexpr int kStringChoice = 1137;
inline constexpr int kGlobalChoice = 1138;
inline constexpr int kMap = 1139;
inline constexpr int kRemove = 1123;
inline constexpr int kKeyboards = 1133;
inline constexpr int kAdvanced = 1148;
inline constexpr int kStatus = 1140;
// 135.
inline constexpr int kPcLayoutLabel = 1281;
inline constexpr int kPcLayouts = 1119;
inline constexpr int kEmLayoutLabel = 1282;
inline constexpr int kEmLayouts = 1120;
}  // namespace gkeymapdlg

class KeymapDlg final : public TBaseDialog {
 public:
  // What is chosen: nothing, an emulation key first, a PC key first.
  enum Mode : int32_t { kNothingChosen = 0, kEmulationFirst = 1, kPcFirst = 2 };
  // What the shown PC code is mapped to.
  enum ShownKind : int32_t { kShownNone = 0, kShownEmulationKey = 1, kShownString = 2, kShownGlobal = 3 };
  // What the emulation side shows.
  enum EmView : int32_t { kEmPictureView = 0, kEmListView = 1, kEmStringView = 2, kEmGlobalView = 3 };

  KeymapDlg(HWND parent, KeyMapEditState& state);

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDone() override;

  // The layouts dialog 135 offers and chooses; an index outside the
  // keyboard's layouts chooses the first.
  GKbKeyboard& PcKeyboard() { return pcKeyboard_; }
  GKbKeyboard& EmKeyboard() { return emKeyboard_; }
  void SelectPcLayout(int32_t index);
  void SelectEmLayout(int32_t index);
  KeyMapEditState& State() { return state_; }

  // What tests look at.
  KeyboardCtl& PcPicture() const { return *pcPicture_; }
  KeyboardCtl& EmPicture() const { return *emPicture_; }
  GKbLayout* PcLayout() const { return pcLayout_; }
  GKbLayout* EmLayout() const { return emLayout_; }
  int32_t CurrentMode() const { return mode_; }
  int32_t PcCode() const { return pcCode_; }
  int32_t EmCode() const { return emCode_; }

 private:
  struct Command;
  static const Command kCommands[];

  // ---- views, layouts and marks ----
  void SetPcView(int32_t view);
  void SetEmView(int32_t view, bool setRadio);
  // The picture or the list, as "Show list" says.
  int32_t PlainEmView() const;
  void MarkMappedKeys();
  void LoadKeyboards();

  // ---- choices ----
  void ResetSelection();
  void SetModifierChecks(int32_t bits);
  bool IsPcModifierKey(GKbKey* key) const;
  void ShowPcKeyMapping(int32_t code);
  void ShowEmulationKeyMapping(int32_t id);
  void SelectPcKey(GKbKey* key, bool rightClick, bool updateList);
  void SelectPcKeyById(int32_t code);
  void PickPcPartner(GKbKey* key, bool updateList);
  void PickPcPartnerById(int32_t code);
  void SelectEmulationKey(GKbKey* key, bool updateList);
  void SelectEmulationKeyById(int32_t id);
  void PickEmulationTarget(GKbKey* key, bool updateList);
  void PickEmulationTargetById(int32_t id);
  void OnPictureClick(WPARAM picture, GKbKey* key, bool right);

  // ---- commands ----
  void OnPcListChoice();
  void OnEmListChoice();
  void OnPcShowList();
  void OnEmShowList();
  void OnModifierBox();
  void OnEmulationKeyChoice();
  void OnStringChoice();
  void OnGlobalChoice();
  void OnEditChange();
  void OnMap();
  void OnRemove();
  void OnKeyboards();
  void OnAdvanced();
  void OnMacroAssist();
  void OnHelp();

  // ---- status and edits ----
  bool IsMappingUnchanged() const;
  std::u16string DescribeTarget() const;
  std::u16string DescribePcKey() const;
  void UpdateStatus();
  bool Checked(int id) const;
  std::u16string EditText(int id) const;
  void SetGlobalKeyString(int32_t code, const std::u16string& text);
  void SetKeyString(int32_t code, const std::u16string& text);
  void RemoveKeyString(int32_t code);
  void RemoveKeyMapOf(int32_t code);
  bool ConfirmRemoveGlobalKeyString(int32_t code);
  void WarnBlank();

  KeyMapEditState& state_;
  std::vector<KeyMapEntry>& keyMap_;
  std::vector<KeyStringEntry>& keyStrings_;
  std::vector<KeyStringEntry>& globalKeyStrings_;
  const std::vector<KeyDef>& pcKeyNames_;
  const std::vector<KeyDef>& emKeyNames_;
  std::u16string emName_;
  GKbKeyboard emKeyboard_;
  GKbKeyboard pcKeyboard_;
  GKbLayout* emLayout_ = nullptr;
  GKbLayout* pcLayout_ = nullptr;
  KeyboardCtl* emPicture_;
  KeyboardCtl* pcPicture_;
  KeyListCtl* pcList_;
  KeyListCtl* emList_;
  int32_t mode_ = kNothingChosen;
  GKbKey* pcKey_ = nullptr;
  GKbKey* emKey_ = nullptr;
  int32_t pcCode_ = 0;
  int32_t emCode_ = 0;
  int32_t pcModifiers_ = 0;
  int32_t shownPcCode_ = 0;
  int32_t shownEmCode_ = 0;
  int32_t shownKind_ = kShownNone;
  std::u16string shownString_;
  bool hasString_ = false;
  std::u16string shownGlobal_;
  bool hasGlobal_ = false;
  int32_t emView_ = -1;
  int32_t pcView_ = -1;
  bool suppressEdit_ = false;
};

// Dialog 135 over the editor: a choice of layout shows at once; Cancel
// shows the layouts of its start again.
class KeyboardsDlg final : public TBaseDialog {
 public:
  explicit KeyboardsDlg(KeymapDlg& owner);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDone() override;

 private:
  KeymapDlg& owner_;
  KeyMapEditState& state_;
  TComboBox* pcLayouts_;
  TComboBox* emLayouts_;
  int32_t startPcLayout_ = 0;
  int32_t startEmLayout_ = 0;
};

}  // namespace ql::cfg
