#include "hllapi/hllapireplyblock.h"

#include <algorithm>

namespace ql {

HllapiReplyBlock::HllapiReplyBlock(size_t dataLength)
    : bytes_(std::max<size_t>(dataLength, 1) + kHllapiReplyExtraBytes, 0) {
  SetNumber(static_cast<int32_t>(std::min<size_t>(dataLength, INT32_MAX)));
}

}  // namespace ql
