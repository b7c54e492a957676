// The Tandem 6530's character map and default tab stops.
#include <array>

#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

constexpr size_t kStandardMapCount = 224;

constexpr std::array<uint16_t, kStandardMapCount> kStandardMap = [] {
  std::array<uint16_t, kStandardMapCount> images{};
  for (size_t i = 0; i < images.size(); ++i) images[i] = static_cast<uint16_t>(kStandardMapFirst + i);
  return images;
}();

constexpr int32_t kNoTabs[] = {-1};

}  // namespace

std::span<const uint16_t> StandardMap() { return kStandardMap; }

std::span<const int32_t> DefaultTabs() { return kNoTabs; }

}  // namespace ql::tandem
