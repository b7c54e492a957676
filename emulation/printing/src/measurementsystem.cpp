#include "printing/measurementsystem.h"

#include "platform/profile.h"

namespace ql::printing {

bool GetMeasurementSystem(int32_t& value) {
  const auto measure = static_cast<int32_t>(GetProfileIntW(u"intl", u"iMeasure", -1));
  if (measure < 0) return false;
  value = measure;
  return true;
}

}  // namespace ql::printing
