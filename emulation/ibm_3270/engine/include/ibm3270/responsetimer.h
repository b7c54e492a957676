// The host's response times: from a block sent to the host's next write,
// the number of replies, their total, the last and the average in
// milliseconds.
#pragma once

#include <cstdint>

namespace ql::ibm3270 {

struct ResponseTimes {
  uint32_t replies = 0;
  int32_t total = 0;
  int32_t last = 0;
  int32_t average = 0;
};

class ResponseTimer {
 public:
  // A block went to the host: the clock starts.
  void Start();
  // The reply came: its time joins the figures.
  void Stop();
  const ResponseTimes& Times() const { return times_; }

 private:
  uint32_t sendTime_ = 0;
  ResponseTimes times_;
};

}  // namespace ql::ibm3270
