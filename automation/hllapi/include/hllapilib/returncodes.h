// The names of the HLLAPI return codes, for the trace.
#pragma once

#include <cstdint>

namespace ql::hllapi {

// "APIOK" for 0 …; codes that share a number are named together
// ("APIFTXSEGMENTED/APIPSBUSY"); null for a number no code has.
const char* ReturnCodeName(int32_t code);

}  // namespace ql::hllapi
