#include "gui/hllapinotices.h"

#include <string_view>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"

namespace ql {

void HllapiNotices::SetCloseIntercept(bool active, WPARAM clientData, HWND clientWindow) {
  interceptActive_ = active;
  closeData_ = clientData;
  closeWindow_ = clientWindow;
  closePending_ = false;
}

int32_t HllapiNotices::NotifyCloseRequest(bool& posted) {
  closePending_ = true;
  posted = true;
  if (closeWindow_ && closeData_) posted = PostMessageW(closeWindow_, kHllapiNotice, closeData_, 0) != FALSE;
  return interceptActive_ ? TE_HLLAPI_REFUSE : TE_OK;
}

void HllapiNotices::SetHostNotification(uint32_t mask, WPARAM clientData, HWND clientWindow) {
  mask_ = mask;
  updateData_ = clientData;
  updateWindow_ = clientWindow;
  pending_ = 0;
}

void HllapiNotices::AddHostUpdate(int32_t kind) {
  switch (kind) {
    case 0:
      AddPending(kScreen);
      break;
    case 1:
      AddPending(kKind1);
      break;
    case 2:
      AddPending(kStatusLine);
      break;
    default:
      break;
  }
}

void HllapiNotices::AddPending(uint32_t kinds) {
  pending_ |= kinds;
  if (!updateWindow_ || !updateData_) return;
  int32_t code = 0;
  switch (pending_ & mask_ & (kScreen | kStatusLine)) {
    case kScreen:
      code = kHostUpdateScreen;
      break;
    case kStatusLine:
      code = kHostUpdateStatusLine;
      break;
    case kScreen | kStatusLine:
      code = kHostUpdateBoth;
      break;
    default:
      return;
  }
  PostMessageW(updateWindow_, kHllapiNotice, updateData_, static_cast<LPARAM>(code) << 16);
}

const KeyNameEntry* FindKeyMnemonic(const KeyNameEntry* table, const char16_t* text, int32_t length) {
  if (!table || !text || length <= 0) return nullptr;
  const std::u16string_view given(text, static_cast<size_t>(length));
  for (const KeyNameEntry* entry = table; entry->keyCode > 0 && entry->name; ++entry) {
    const std::u16string_view name(entry->name);
    if (given.starts_with(name)) return entry;
  }
  return nullptr;
}

}  // namespace ql
