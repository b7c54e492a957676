// The little that low-level framework code (locks, the monitor client) needs
// of a trace log: whether a line would be emitted, and emitting a ready text.
// The trace log implements it; code below it depends on nothing more.
#pragma once

#include <string_view>

namespace ql {

class TTraceOutput {
 public:
  // True when a line of this level and group would reach any output.
  virtual bool IsEnabled(int level, int group) = 0;
  // Emits a finished text (indented by the log's current depth) when
  // IsEnabled(level, group).
  virtual void PrintText(int level, int group, std::u16string_view text) = 0;

 protected:
  ~TTraceOutput() = default;
};

}  // namespace ql
