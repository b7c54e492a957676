// The kernel's trace groups are the framework's (framework/tracegroups.h);
// its trace logs send to the debug monitor's address (api/monitor.h).
#pragma once

#include "api/monitor.h"
#include "framework/tracegroups.h"
