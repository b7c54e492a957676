// The macro assistant: a key-macro text edited as a list of its items
// (dialog 144), each item's kind chosen and its parameters filled in a
// panel, the text written back from the items. It only writes text;
// whatever the text does runs, if ever, under the kernel's rules for key
// macros.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfgrunner/keydata.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

inline constexpr WORD kMacroAssistDialogId = 144;

// The controls of dialog 144.
namespace macroassist {
inline constexpr int kMacroTextLabel = 1303;
inline constexpr int kMacroText = 1080;
inline constexpr int kItemList = 1016;
inline constexpr int kKind = 1215;
inline constexpr int kInsertBefore = 1346;
inline constexpr int kInsertAfter = 1032;
inline constexpr int kDelete = 1210;
inline constexpr int kMoveUp = 1203;
inline constexpr int kMoveDown = 1207;
inline constexpr int kParameters = 1304;
inline constexpr int kMarker = 1211;
inline constexpr int kTextPrompt = 1212;
inline constexpr int kText = 1101;
inline constexpr int kCharacterPrompt = 1213;
inline constexpr int kCharacter = 1335;
inline constexpr int kHexPrompt = 1214;
inline constexpr int kHex = 1339;
inline constexpr int kKeyPrompt = 1216;
inline constexpr int kKey = 1152;
inline constexpr int kKeyWarning = 1348;
inline constexpr int kFunctionPrompt = 1349;
inline constexpr int kFunction = 1156;
inline constexpr int kParameterPrompts[] = {1350, 1357, 1361};
inline constexpr int kParameterEdits[] = {1102, 1104, 1107};
inline constexpr int kClassicPrompt = 1351;
inline constexpr int kClassic = 1158;
inline constexpr int kClassicParameterPrompt = 1352;
inline constexpr int kClassicParameter = 1109;
inline constexpr int kDelimiterPrompt = 1353;
inline constexpr int kDelimiter = 1111;
inline constexpr int kIdentifierPrompt = 1358;
inline constexpr int kOperatorPrompt = 1359;
inline constexpr int kValuePrompt = 1360;
inline constexpr int kIdentifier = 1355;
inline constexpr int kOperator = 1356;
inline constexpr int kValue = 1100;
inline constexpr int kLabelPrompt = 1354;
inline constexpr int kLabel = 1114;
}  // namespace macroassist

// Dialog 144 (805 x 222 units): the list and its buttons on the left, the
// seven panels side by side in the part the assistant's start cuts off,
// each moved onto the marker when it starts.
const DialogTable& MacroAssistDialogTable();

// Runs dialog 144 over the parent on the text, the emulation's key names
// (only Name is read) and the mode (1 text and characters, 3 also
// emulation keys, any other value the whole language), which are also the
// option bits the text is read with. Help asks the link window (may be
// null) for the topic "macro.index". Answers the dialog's result; on IDOK
// the text is what the macro text field held.
INT_PTR RunMacroAssistDialog(HWND parent, std::u16string& text, const std::vector<KeyDef>& keys, HWND linkWindow,
                             int32_t mode);

}  // namespace ql::cfg
