// The templates of the graphical editor's dialogs 134 and 135.
#include "cfgeditors/keymapdlg.h"
#include "keymaptables.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace gkeymapdlg;

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// WS_GROUP is not part of the style, because it belongs only on the first button of a set.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDropDown = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Each row gives id, class, style, text, then x, y, width and height in dialog units. Order
// matters for the radio buttons: WS_GROUP on kEmulationKeyChoice opens their group and WS_GROUP on
// kStatus closes it, so an item moved between them joins the group. The rows ending in true are
// the ones that lie over a picture, and each needs its pairs in KeyMapSharedPlaces.
constexpr DialogItem kKeymapItems[] = {
    {kPcGroup, kButtonClass, BS_GROUPBOX, u"PC keyboard", 7, 4, 406, 128},
    {kPcPicture, kKeyboardPictureClass, 0, u"", 14, 16, 392, 100},
    {kPcList, kListBoxClass, kList, u"", 14, 16, 320, 100, true},
    {kPcShift, kButtonClass, kCheck, u"Shift", 342, 18, 60, 10, true},
    {kPcCtrl, kButtonClass, kCheck, u"Ctrl", 342, 32, 60, 10, true},
    {kPcAlt, kButtonClass, kCheck, u"Alt", 342, 46, 60, 10, true},
    {kPcShowList, kButtonClass, kCheck, u"Show list", 14, 119, 60, 10},
    {kEmGroup, kButtonClass, BS_GROUPBOX, u"Emulation keyboard", 7, 136, 406, 128},
    {kEmPicture, kKeyboardPictureClass, 0, u"", 14, 148, 392, 100},
    {kEmList, kListBoxClass, kList, u"", 14, 148, 320, 100, true},
    {kStringLabel, kStaticClass, SS_RIGHT, u"String:", 14, 160, 60, 8, true},
    {kString, kEditClass, kField, u"", 78, 158, 290, 12, true},
    {kGlobalLabel, kStaticClass, SS_RIGHT, u"Global string:", 14, 160, 60, 8, true},
    {kGlobalString, kEditClass, kField, u"", 78, 158, 290, 12, true},
    {kAssist, kButtonClass, kButton, u"...", 372, 157, 28, 14, true},
    {kEmShowList, kButtonClass, kCheck, u"Show list", 14, 251, 60, 10},
    {kEmulationKeyChoice, kButtonClass, kRadio | WS_GROUP, u"&Emulation key", 90, 251, 70, 10},
    {kStringChoice, kButtonClass, kRadio, u"&String", 164, 251, 50, 10},
    {kGlobalChoice, kButtonClass, kRadio, u"&Global string", 218, 251, 70, 10},
    {kStatus, kStaticClass, SS_LEFT | WS_GROUP, u"", 7, 270, 406, 10},
    {kMap, kButtonClass, kButton, u"&Map", 7, 286, 50, 14},
    {kRemove, kButtonClass, kButton, u"&Remove", 61, 286, 50, 14},
    {kKeyboards, kButtonClass, kButton, u"&Keyboards", 115, 286, 50, 14},
    {kAdvanced, kButtonClass, kButton, u"&Advanced", 169, 286, 50, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 255, 286, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 309, 286, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 363, 286, 50, 14},
};

// The height of 100 on the two drop-down lists includes the opened list, so it may reach past the
// dialog's lower edge.
constexpr DialogItem kKeyboardsItems[] = {
    {kPcLayoutLabel, kStaticClass, SS_RIGHT, u"PC keyboard:", 7, 9, 70, 8},
    {kPcLayouts, kComboBoxClass, kDropDown, u"", 80, 7, 120, 100},
    {kEmLayoutLabel, kStaticClass, SS_RIGHT, u"Emulation keyboard:", 7, 27, 70, 8},
    {kEmLayouts, kComboBoxClass, kDropDown, u"", 80, 25, 120, 100},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 42, 46, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 96, 46, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 150, 46, 50, 14},
};


}  // namespace

std::span<const DialogTable> GraphicalKeyMapDialogTables() {
  // Static, because the returned span only points at the array. The sizes leave a margin of 7
  // around the items: 7 + 406 + 7 = 420 wide and 286 + 14 + 7 = 307 high for the first, 80 + 120 +
  // 7 = 207 and 46 + 14 + 7 = 67 for the second.
  static constexpr DialogTable tables[] = {
      KeyMapDialogTable(kGraphicalKeyMapDialogId, u"Configure Keyboard", 420, 307, kKeymapItems),
      KeyMapDialogTable(kKeyboardsDialogId, u"Keyboard Selection", 207, 67, kKeyboardsItems),
  };
  return tables;
}

// Pairs of items in one dialog that are laid over each other on purpose. A change of position or
// size in the templates may add or end an overlap, and the pairs have to follow.
std::span<const SharedPlace> KeyMapSharedPlaces(int dialogId) {
  using namespace keymapdlg;
  // kString and kGlobalString exist in both dialog namespaces, and both are visible here, so they
  // must be qualified to name the right dialog's item.
  static constexpr SharedPlace kByPhysical[] = {
      {kEmulationKey, keymapdlg::kString}, {kEmulationKey, keymapdlg::kGlobalString},
      {keymapdlg::kString, keymapdlg::kGlobalString}};
  // Only real overlaps are listed. kEmList and kAssist have no pair, since the list ends at 14 +
  // 320 = 334 and the button starts at 372, whereas kEmPicture reaches 406 and covers both.
  static constexpr SharedPlace kGraphical[] = {
      {kPcPicture, kPcList},    {kPcPicture, kPcShift},      {kPcPicture, kPcCtrl},
      {kPcPicture, kPcAlt},     {kEmPicture, kEmList},       {kEmPicture, kStringLabel},
      {kEmPicture, gkeymapdlg::kString}, {kEmPicture, kGlobalLabel}, {kEmPicture, gkeymapdlg::kGlobalString},
      {kEmPicture, gkeymapdlg::kAssist}, {kEmList, kStringLabel}, {kEmList, gkeymapdlg::kString},
      {kEmList, kGlobalLabel},  {kEmList, gkeymapdlg::kGlobalString}, {kStringLabel, kGlobalLabel},
      {gkeymapdlg::kString, gkeymapdlg::kGlobalString},
  };
  if (dialogId == kKeyMapByPhysicalDialogId) return kByPhysical;
  if (dialogId == kGraphicalKeyMapDialogId) return kGraphical;
  // A dialog without shared places gets an empty span, not an error.
  return {};
}

std::span<const DialogTable> KeyMapDialogTables() {
  // Joined once, on the first call, and kept for the life of the program, so the spans handed out
  // stay valid. The list dialogs' tables come before the graphical ones.
  static const std::vector<DialogTable> tables = [] {
    std::vector<DialogTable> all;
    for (const std::span<const DialogTable> part : {KeyMapListDialogTables(), GraphicalKeyMapDialogTables()})
      all.insert(all.end(), part.begin(), part.end());
    return all;
  }();
  return tables;
}

}  // namespace ql::cfg
