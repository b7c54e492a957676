// A module whose only export carries a leading underscore: "_ModuleFirst".
#include "platform/win32types.h"

namespace ql::testing {

QL_EXPORT int UnderscoredFirst() __asm__("_ModuleFirst");
int UnderscoredFirst() { return 11; }

}  // namespace ql::testing
