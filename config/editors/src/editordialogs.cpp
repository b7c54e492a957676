#include "cfgeditors/editordialogs.h"

namespace ql::cfg {

// The editors' dialogs join this list as they are built.
std::span<const DialogTable> EditorDialogTables() { return {}; }

}  // namespace ql::cfg
