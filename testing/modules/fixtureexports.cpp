// A module with three plain exports.
#include "platform/win32types.h"

QL_EXPORT int ModuleFirst() { return 1; }
QL_EXPORT int ModuleSecond() { return 2; }
QL_EXPORT int ModuleThird() { return 3; }
