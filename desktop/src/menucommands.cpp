#include "desktop/menucommands.h"

#include <wx/log.h>

#include <utility>

namespace ql::desktop {

TMenuCommand::TMenuCommand(int32_t id, int32_t kind, std::u16string label, std::u16string label2,
                           std::u16string macro, wxBitmap bitmap, wxBitmap bitmap2)
    : Id(id),
      Label(std::move(label)),
      Label2(std::move(label2)),
      Macro(std::move(macro)),
      Bitmap(std::move(bitmap)),
      Bitmap2(std::move(bitmap2)),
      Kind(kind) {}

int32_t TMenuCommandList::TakeGeneratedId() {
  const int32_t id = nextId_++;
  if (id == kLastMacroId + 1) wxLogDebug("more macro entries than ids %d to %d: the rest do not play", kFirstMacroId, kLastMacroId);
  return id;
}

void TMenuCommandList::Clear() {
  records_.clear();
  nextId_ = kFirstMacroId;
}

const TMenuCommand* TMenuCommandList::Find(int32_t id) const {
  for (const TMenuCommand& record : records_)
    if (record.Id == id) return &record;
  return nullptr;
}

}  // namespace ql::desktop
