// Functions that tell the client where the terminal window is and how it is
// shown.
#include <algorithm>
#include <cstring>

#include "hllapi/hllapiserver.h"
#include "platform/guiwindows.h"

namespace ql {
namespace {

template <typename T>
void PutAt(uint8_t* data, size_t offset, T value) {
  memcpy(data + offset, &value, sizeof value);
}

// What the window status tells of the terminal window.
struct WindowFacts {
  uint16_t status = 0;
  RECT rect{};
  uint64_t handle = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
};

}  // namespace

// 103: the restored rectangle, packed (17 bytes) or aligned (20 bytes).
void HllapiServer::QueryWindowCoordinates(HWND client, const HllapiRequestView& request) {
  const int32_t length = request.RawLength();
  if (length != 17 && length != 20) return;
  const bool packed = length == 17;
  HllapiReplyBlock block = NewReply(static_cast<size_t>(length));
  uint8_t* data = block.Data();
  data[0] = static_cast<uint8_t>(request.Byte(0));
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  const bool placed = GetWindowPlacement(link_->OwnerWindow(), &placement) != FALSE;
  const RECT& rect = placement.rcNormalPosition;
  const size_t first = packed ? 1 : 4;
  PutAt<int32_t>(data, first, rect.left);
  PutAt<int32_t>(data, first + 4, rect.bottom);
  PutAt<int32_t>(data, first + 8, rect.right);
  PutAt<int32_t>(data, first + 12, rect.top);
  // A window whose placement cannot be read has no coordinates to tell:
  // zeros with a system error, never zeros as a success.
  block.SetReturnCode(placed ? 0 : 9);
  SendReplyData(client, block);
}

// 104: the request's bytes back, with the status filled in by the form.
void HllapiServer::WindowStatus(HWND client, const HllapiRequestView& request) {
  const auto length = static_cast<size_t>(request.Length());
  HllapiReplyBlock block = NewReply(length);
  std::copy_n(request.Bytes().begin(), std::min(length, request.Bytes().size()), block.Data());
  int option = 0;
  WindowStatusForm form = WindowStatusForm::kNone;
  if (extendedWindowForms_) {
    option = static_cast<uint8_t>(request.Byte(4));
    if (length == 28 && option >= 1 && option <= 3) form = option == 3 ? WindowStatusForm::kExtended28 : WindowStatusForm::kQuery28;
  } else {
    option = static_cast<uint8_t>(request.Byte(1));
    if (length == 16 && (option == 1 || option == 2)) form = WindowStatusForm::kQuery16;
    if (length == 20 && option == 3) form = WindowStatusForm::kExtended20;
  }
  if (form == WindowStatusForm::kNone) {
    block.SetReturnCode(2);
    return SendReplyData(client, block);
  }
  block.SetReturnCode(option == 1 ? 0 : FillWindowStatus(form, block.Data()));
  SendReplyData(client, block);
}

int32_t HllapiServer::FillWindowStatus(WindowStatusForm form, uint8_t* data) {
  const HWND window = link_->OwnerWindow();
  WindowFacts facts;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return 9;
  facts.rect = placement.rcNormalPosition;
  facts.status = static_cast<uint16_t>((IsWindowVisible(window) ? 0x0008 : 0x0010) |
                                       (IsWindowEnabled(window) ? 0x0080 : 0x0100) |
                                       (placement.showCmd == SW_SHOWMAXIMIZED ? 0x0800 : 0) |
                                       (placement.showCmd == SW_SHOWMINIMIZED ? 0x0400 : 0));
  facts.handle = reinterpret_cast<uintptr_t>(window);
  const bool extended = form == WindowStatusForm::kExtended20 || form == WindowStatusForm::kExtended28;
  if (extended && !link_->CellSize(facts.cellWidth, facts.cellHeight)) return 9;
  const int32_t width = facts.rect.right - facts.rect.left;
  const int32_t height = facts.rect.bottom - facts.rect.top;
  // 32-bit handle fields hold the low 32 bits of the window's number.
  const auto handle32 = static_cast<uint32_t>(facts.handle);
  switch (form) {
    case WindowStatusForm::kQuery16:
      PutAt<uint16_t>(data, 2, facts.status);
      PutAt<uint16_t>(data, 4, static_cast<uint16_t>(facts.rect.left));
      PutAt<uint16_t>(data, 6, static_cast<uint16_t>(facts.rect.top));
      PutAt<uint16_t>(data, 8, static_cast<uint16_t>(width));
      PutAt<uint16_t>(data, 10, static_cast<uint16_t>(height));
      PutAt<uint32_t>(data, 12, handle32);
      break;
    case WindowStatusForm::kQuery28:
      PutAt<uint16_t>(data, 6, facts.status);
      PutAt<int32_t>(data, 8, facts.rect.left);
      PutAt<int32_t>(data, 12, facts.rect.top);
      PutAt<int32_t>(data, 16, width);
      PutAt<int32_t>(data, 20, height);
      PutAt<uint32_t>(data, 24, handle32);
      break;
    case WindowStatusForm::kExtended20:
      PutAt<uint16_t>(data, 2, facts.status);
      PutAt<uint16_t>(data, 4, static_cast<uint16_t>(facts.cellWidth));
      PutAt<uint16_t>(data, 6, static_cast<uint16_t>(facts.cellHeight));
      PutAt<uint16_t>(data, 8, static_cast<uint16_t>(facts.rect.left));
      PutAt<uint16_t>(data, 10, static_cast<uint16_t>(facts.rect.top));
      PutAt<uint16_t>(data, 12, 1);
      PutAt<uint16_t>(data, 14, 1);
      PutAt<uint32_t>(data, 16, handle32);
      break;
    case WindowStatusForm::kExtended28:
      PutAt<uint16_t>(data, 6, facts.status);
      PutAt<uint16_t>(data, 8, static_cast<uint16_t>(facts.cellWidth));
      PutAt<uint16_t>(data, 10, static_cast<uint16_t>(facts.cellHeight));
      PutAt<uint16_t>(data, 12, static_cast<uint16_t>(facts.rect.left));
      PutAt<uint16_t>(data, 14, static_cast<uint16_t>(facts.rect.top));
      PutAt<uint16_t>(data, 16, 1);
      PutAt<uint16_t>(data, 18, 1);
      PutAt<uint64_t>(data, 20, facts.handle);
      break;
    case WindowStatusForm::kNone:
      break;
  }
  return 0;
}

}  // namespace ql
