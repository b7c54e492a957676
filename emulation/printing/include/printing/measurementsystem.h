// The user's measurement system, which the printer dialogs show margins
// in: the system setting "iMeasure" of section "intl".
#pragma once

#include <cstdint>

namespace ql::printing {

// 0 metric, 1 U.S.; false, leaving the value alone, when the system has
// no setting.
bool GetMeasurementSystem(int32_t& value);

}  // namespace ql::printing
