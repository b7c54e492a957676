// The keyboard mapping editors, the branch of a run on a description of
// module type "KeyMap": which physical key (with Shift, Ctrl and Alt)
// sends which emulation key, string or global string, and the keyboard
// options. The graphical editor (dialog 134, with 135 choosing the
// layouts) runs unless the description's UseOldKeymap is a nonzero
// number; then the list dialogs do: 106 by physical key, 107 by emulation
// key, 109 picking a key for 107, and 108 the options, which both editors
// open. Every edit goes into the runner's key lists, which only an OK of
// the branch hands back as the result document.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cfgrunner/keydata.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kKeyMapByPhysicalDialogId = 106;
inline constexpr WORD kKeyMapByEmulationDialogId = 107;
inline constexpr WORD kKeyboardAdvancedDialogId = 108;
inline constexpr WORD kSelectPhysicalKeyDialogId = 109;
inline constexpr WORD kGraphicalKeyMapDialogId = 134;
inline constexpr WORD kKeyboardsDialogId = 135;

// The modifier bits of a mapping key code above the physical key's id.
inline constexpr int32_t kKeyShiftBit = 0x100;
inline constexpr int32_t kKeyCtrlBit = 0x200;
inline constexpr int32_t kKeyAltBit = 0x400;
inline constexpr int32_t kKeyModifierBits = 0x700;
// A physical key's id: the virtual key, and this for an extended key.
inline constexpr int32_t kExtendedKeyBit = 0x4000;

// The controls of the list dialogs.
namespace keymapdlg {
// 106 and 109.
inline constexpr int kPhysicalLabel = 1217;
inline constexpr int kPhysicalKey = 1000;
inline constexpr int kShift = 1001;
inline constexpr int kAlt = 1002;
inline constexpr int kCtrl = 1003;
inline constexpr int kAdvanced = 1004;
inline constexpr int kPressKey = 1342;
inline constexpr int kMappedGroup = 1223;
inline constexpr int kEmulationKeyChoice = 1005;
inline constexpr int kStringChoice = 1007;
inline constexpr int kGlobalChoice = 1008;
inline constexpr int kNotMappedChoice = 1009;
inline constexpr int kTargetLabel = 1037;
inline constexpr int kEmulationKey = 1010;
inline constexpr int kString = 1011;
inline constexpr int kGlobalString = 1036;
inline constexpr int kAssist = 1362;
inline constexpr int kByEmulation = 1035;
// 107.
inline constexpr int kMappedKeys = 1013;
inline constexpr int kAdd = 1017;
inline constexpr int kRemove = 1018;
inline constexpr int kByPhysical = 1019;
// 108.
inline constexpr int kKeypadGroup = 1222;
inline constexpr int kKeypadNumeric = 1020;
inline constexpr int kKeypadCursor = 1021;
inline constexpr int kKeypadNumLock = 1022;
inline constexpr int kKeypadShiftToggles = 1023;
inline constexpr int kCapsGroup = 1221;
inline constexpr int kCapsNoChange = 1024;
inline constexpr int kCapsOn = 1025;
inline constexpr int kCapsOff = 1026;
}  // namespace keymapdlg

// What one run of the branch edits: the runner's lists, the options, and
// where each list dialog stands.
struct KeyMapEditState {
  // Reads the options from the runner's data values (Load).
  explicit KeyMapEditState(TConfigRunner* runner);

  // The options of the data values, names compared without regard to
  // case: numpadshift a truth value ("true", "on", "yes" or a nonzero
  // number), the numbers read in decimal; an absent name keeps its value.
  void Load();
  // numpadshift, numpad, capslock, EmKbLang, PCKbLang and UseOldKeymap,
  // each into the value of its element definition, when there is one.
  void Store() const;

  TConfigRunner* runner;
  bool UseOldKeymap = false;
  std::u16string Keyboard;
  std::u16string KdfPath;
  std::u16string EmName;
  bool numpadshift = false;
  // 0 Numeric, 1 Cursor, 2 Num Lock.
  int32_t numpad = 0;
  // 0 No change, 1 On, 2 Off.
  int32_t capslock = 0;
  int32_t PCKbLang = 0;
  int32_t EmKbLang = 0;
  // The entry each list dialog opens on; -1 none.
  int32_t physicalKeyPosition = 0;
  int32_t emulationKeyPosition = 0;
  // The mapping code dialog 106 shows, and the emulation key dialog 107
  // shows; -1 none.
  int32_t currentKeyCode = -1;
  int32_t currentEmulationKey = -1;
  // Dialog 106's mapping controls changed since the mapping was shown.
  bool modified = false;
  // The pkey of each line of dialog 107's list, by the line's item data.
  std::vector<int32_t> listedKeys;
};

// The branch: 0 with the OK document (every value) in the output, 160 when
// it does not fit (nothing copied), 2 on Cancel, or the graphical editor's
// result when it is not OK.
int32_t RunKeyMapConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize);

// Dialog 108 on the state: 1 OK (the options stored in it), 2 Cancel.
INT_PTR RunAdvancedKeyboardDialog(HWND parent, KeyMapEditState& state);
// Dialog 134 on the state: IDOK or IDCANCEL.
INT_PTR RunGraphicalKeyboardDialog(HWND parent, KeyMapEditState& state);

// "Name + Ctrl + Shift + Alt" of a mapping code, or "unknown key (n)".
std::u16string PhysicalKeyName(const std::vector<KeyDef>& keys, int32_t code);
// The emulation key's name, or "Unknown key (n)".
std::u16string EmulationKeyName(const std::vector<KeyDef>& keys, int32_t id);

// The key capture window's class, "PressKeyWin".
inline constexpr char16_t kPressKeyClass[] = u"PressKeyWin";
void RegisterPressKeyClass(HINSTANCE instance);
void UnregisterPressKeyClass(HINSTANCE instance);
// The capture window over dialog 106, with the keyboard focus: the first
// key pressed is posted to the dialog as PKM_KEYPRESSED; a click or the
// loss of the focus closes it.
HWND ShowPressKeyWindow(HWND dialog);

std::span<const DialogTable> KeyMapDialogTables();
// The controls of the dialog that share a place: 106's three targets,
// 134's pictures with the lists and string fields in their place.
std::span<const SharedPlace> KeyMapSharedPlaces(int dialogId);

}  // namespace ql::cfg
