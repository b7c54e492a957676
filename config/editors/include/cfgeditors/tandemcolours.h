// The Tandem653 colour mapping, dialog 145: each screen attribute's
// foreground and background colour in a `TColourTable`, its default
// colours, all bytes back to those at opening, and the disable flag of the
// element "ColourMappingDisable".
#pragma once

#include <array>
#include <cstdint>

#include "framework/propertyvaluecolourtable.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kTandemColourDialogId = 145;

// The controls of dialog 145.
namespace tandemcolour {
inline constexpr int kAttributeLabel = 1305;
inline constexpr int kAttributes = 1363;
inline constexpr int kForegroundLabel = 1307;
inline constexpr int kForeground = 1364;
inline constexpr int kBackgroundLabel = 1306;
inline constexpr int kBackground = 1365;
inline constexpr int kReset = 1366;
inline constexpr int kReloadAll = 1367;
inline constexpr int kDisable = 1368;
inline constexpr int kPersistence = 1369;
inline constexpr int kSample = 1370;
inline constexpr int kGroup = 1371;
}  // namespace tandemcolour

// The dialog's parameter. The table changes while the dialog is open (the
// caller drops it on Cancel); the disable flag is read at OK.
struct TandemColourState {
  TColourTable table;
  bool disableMapping = false;
  // Shown from its flag; nothing reads it afterwards.
  bool persistence = true;
  std::array<uint8_t, TColourTable::kEntries> opening{};
  TConfigRunner* runner = nullptr;
};

const DialogTable& TandemColourDialogTable();

// Runs dialog 145 modally: IDOK or IDCANCEL.
INT_PTR RunTandemColourDialog(HWND parent, TandemColourState& state);

}  // namespace ql::cfg
