// The median and 95th percentile of a run's latencies, which the key
// benchmarks report beside the peer terminal's.
#pragma once

#include <algorithm>
#include <vector>

namespace ql::bench {

// In milliseconds.
struct Spread {
  double median = 0;
  double p95 = 0;
};

inline Spread SpreadOf(std::vector<double> milliseconds) {
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&](double share) {
    return milliseconds[std::min(milliseconds.size() - 1, static_cast<size_t>(share * milliseconds.size()))];
  };
  return milliseconds.empty() ? Spread{} : Spread{at(0.5), at(0.95)};
}

}  // namespace ql::bench
