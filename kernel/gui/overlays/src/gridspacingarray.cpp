#include "guioverlays/gridspacingarray.h"

#include <climits>
#include <optional>

namespace ql {

void TGridSpacingArray::WriteText(std::u16string& out) const {
  for (const int32_t index : indices_) {
    const long long number = static_cast<long long>(index) + 1;
    for (char c : std::to_string(number)) out += static_cast<char16_t>(c);
    out += u' ';
  }
}

void TGridSpacingArray::ReadText(ql::TextReader& in) {
  indices_.clear();
  while (indices_.size() < kMaxRead && !in.AtEnd()) {
    const std::optional<int32_t> number = in.ReadInt32();
    if (!number) break;
    // A number read at the lower limit keeps it rather than wrapping.
    indices_.push_back(*number == INT32_MIN ? INT32_MIN : *number - 1);
  }
}

}  // namespace ql
