// The mouse editor, the branch of a run on a description of module type
// "MouseMap": dialog 142 "Configure Mouse" binds an action to a button's
// click or double click with Shift, Ctrl and Alt, writing each choice
// into the runner's mouse map at once; OK hands the map back as the
// result document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "guimouse/mouseevent.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kMouseConfigDialogId = 142;

// The controls of dialog 142.
namespace mouseconfig {
inline constexpr int kButtonsLabel = 1298;
inline constexpr int kLeft = 1345;
inline constexpr int kMiddle = 1031;
inline constexpr int kRight = 1034;
inline constexpr int kShiftsLabel = 1299;
inline constexpr int kShift = 1001;
inline constexpr int kCtrl = 1003;
inline constexpr int kAlt = 1002;
inline constexpr int kClick = 1198;
inline constexpr int kDoubleClick = 1199;
inline constexpr int kSelectionLabel = 1300;
inline constexpr int kSelection = 1079;
inline constexpr int kActionGroup = 1301;
inline constexpr int kAction = 1334;
inline constexpr int kParameterLabel = 1201;
inline constexpr int kParameter = 1090;
inline constexpr int kAssist = 1204;
inline constexpr int kDefaults = 1209;
}  // namespace mouseconfig

// The dialog's state: the runner whose map it edits and the event key the
// controls stand for.
struct MouseConfigState {
  TConfigRunner* runner;
  MouseEvent current;
};

const DialogTable& MouseConfigDialogTable();

// The names of the 12 event types and of the 15 action types, translated
// in the interface language of the first call in the process and kept.
void BuildMouseNameTables();
// Empty for a type outside the table (or before the tables are built).
const std::u16string& MouseEventName(int32_t type);
const std::u16string& MouseActionName(int32_t type);

// The editor on the description: 0 with the OK document in the output,
// 160 when it does not fit (nothing copied), or the dialog's result when
// it is not OK (2 for Cancel).
int32_t RunMouseMapConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize);

}  // namespace ql::cfg
