// A module with the first and third exports of fixtureexports, not the
// second.
#include "platform/win32types.h"

QL_EXPORT int ModuleFirst() { return 21; }
QL_EXPORT int ModuleThird() { return 23; }
