#include "hllapi/hllapirequestview.h"

#include <algorithm>
#include <cstring>

namespace ql {

HllapiRequestView::HllapiRequestView(const COPYDATASTRUCT& record)
    : function_(static_cast<uint32_t>(record.dwData & 0xFFFFFFFFu)) {
  if (!record.lpData || record.cbData < kHllapiRequestHeaderBytes) return;
  complete_ = true;
  const char* block = static_cast<const char*>(record.lpData);
  memcpy(&header_, block, sizeof header_);
  bytes_ = std::string_view(block + kHllapiRequestHeaderBytes, record.cbData - kHllapiRequestHeaderBytes);
  length_ = static_cast<int32_t>(std::clamp<int64_t>(header_.length, 0, static_cast<int64_t>(bytes_.size())));
  const size_t end = bytes_.find('\0');
  text_ = end == std::string_view::npos ? bytes_ : bytes_.substr(0, end);
}

}  // namespace ql
