#include "termhp/hpparameters.h"

#include <algorithm>

namespace ql::termhp {

HpParameters ReadHpParameters(std::u16string_view sequence, size_t introducer) {
  HpParameters parameters;
  HpParameter item{};
  for (size_t i = std::min(introducer, sequence.size()); i < sequence.size(); ++i) {
    const char16_t c = sequence[i];
    if (c == u' ') continue;
    if (c == u'+' || c == u'-') {
      item.sign = c;
    } else if (c >= u'0' && c <= u'9') {
      item.value = std::min(item.value * 10 + (c - u'0'), HpParameters::kLargest);
      item.given = true;
    } else {
      item.letter = c;
      if (parameters.count < HpParameters::kMax) parameters.items[parameters.count++] = item;
      item = {};
    }
  }
  return parameters;
}

}  // namespace ql::termhp
