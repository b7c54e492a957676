/*
 * Gathers the dialog tables of the separate editors into one list, and leaves the question of
 * shared places to the key map editor.
 */
#include "cfgeditors/editordialogs.h"

#include <vector>

#include "cfgeditors/attr5250.h"
#include "cfgeditors/charseteditor.h"
#include "cfgeditors/colourmapconfig.h"
#include "cfgeditors/hotspotconfig.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgeditors/tandemcolours.h"

namespace ql::cfg {

// The editors' dialogs join this list as they are built.
std::span<const DialogTable> EditorDialogTables() {
  // Filled on the first call and kept as a static, because the returned span only points into the
  // vector and would dangle over a local one.
  static const std::vector<DialogTable> tables = [] {
    std::vector<DialogTable> all;
    for (const std::span<const DialogTable> editor : {HotspotDialogTables(), KeyMapDialogTables(), ColourDialogTables()}) all.insert(all.end(), editor.begin(), editor.end());
    all.push_back(TandemColourDialogTable());
    all.push_back(Attr5250DialogTable());
    const std::span<const DialogTable> charSets = CharacterSetDialogTables();
    all.insert(all.end(), charSets.begin(), charSets.end());
    return all;
  }();
  return tables;
}

std::span<const SharedPlace> EditorSharedPlaces(int dialogId) { return KeyMapSharedPlaces(dialogId); }

}  // namespace ql::cfg
