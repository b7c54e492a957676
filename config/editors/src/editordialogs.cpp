#include "cfgeditors/editordialogs.h"

#include <vector>

#include "cfgeditors/hotspotconfig.h"
#include "cfgeditors/keymapconfig.h"

namespace ql::cfg {

// The editors' dialogs join this list as they are built.
std::span<const DialogTable> EditorDialogTables() {
  static const std::vector<DialogTable> tables = [] {
    std::vector<DialogTable> all;
    for (const std::span<const DialogTable> editor : {HotspotDialogTables(), KeyMapDialogTables()}) all.insert(all.end(), editor.begin(), editor.end());
    return all;
  }();
  return tables;
}

std::span<const SharedPlace> EditorSharedPlaces(int dialogId) { return KeyMapSharedPlaces(dialogId); }

}  // namespace ql::cfg
