#include "cfgeditors/editordialogs.h"

#include <vector>

#include "cfgeditors/hotspotconfig.h"

namespace ql::cfg {

// The editors' dialogs join this list as they are built.
std::span<const DialogTable> EditorDialogTables() {
  static const std::vector<DialogTable> tables = [] {
    std::vector<DialogTable> all;
    for (const std::span<const DialogTable> editor : {HotspotDialogTables()}) all.insert(all.end(), editor.begin(), editor.end());
    return all;
  }();
  return tables;
}

}  // namespace ql::cfg
