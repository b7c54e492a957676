// Plain data in a record: units from 0x40 on, except 0xFF, which the order
// and data state writes as they come. Records are mostly runs of it
// between short orders, so a run is taken eight units at a time.
#pragma once

#include <cstdint>

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

inline bool IsPlainDataUnit(uint16_t unit) { return unit >= kSpace && unit != kOrderEightOnes; }

}  // namespace ql::ibm3270
