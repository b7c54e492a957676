// The character probe: once armed from the main frame, the next left click
// on a session's terminal tells which cell it hit, the character there and
// the font the window draws it with.
#include <wx/event.h>

#include <cstdio>
#include <string>

#include "api/kernelmessages.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "text/utf16.h"

namespace ql::desktop {

namespace {

// The colours a cell is described with before the window fills it in.
constexpr uint8_t kProbeForeground = 0;
constexpr uint8_t kProbeBackground = 15;

// The face name of the record, up to its first zero.
std::u16string FaceNameOf(const CellInfoRecord& record) {
  const char16_t* face = record.faceName;
  size_t length = 0;
  while (length < std::size(record.faceName) && face[length] != 0) ++length;
  return std::u16string(face, length);
}

}  // namespace

void TSessionPanel::ShowCharInfo(const wxMouseEvent& event) {
  if (!frame_ || !frame_->TakeCharacterProbe()) return;
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  const bool canAsk = kernel.CustomMessage && session != 0;

  CellFromPointRecord point{};
  point.size = sizeof point;
  point.x = event.GetX();
  point.y = event.GetY();
  // Unanswered, the point stays at cell 0, 0.
  if (canAsk) kernel.CustomMessage(session, kKernelMsgCellFromPoint, 0, reinterpret_cast<uint64_t>(&point));

  CellInfoRecord cell{};
  cell.size = sizeof cell;
  cell.row = point.row;
  cell.column = point.column;
  cell.cellFlags = 0;
  cell.colours[0] = kProbeForeground;
  cell.colours[1] = kProbeBackground;
  // Unanswered, the cell shows character 0 in font 0 without a face.
  if (canAsk) kernel.CustomMessage(session, kKernelMsgCellInfo, 0, reinterpret_cast<uint64_t>(&cell));

  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "Char Info at (%d,%d)\nch=%4.4x, %d\nfont=%d : ", point.row, point.column,
                static_cast<unsigned>(cell.character), static_cast<int>(cell.character), cell.fontSlot);
  wxQuillonMessageBox(Latin1ToUtf16(numbers) + FaceNameOf(cell), kAppName, wxOK, this);
}

}  // namespace ql::desktop
