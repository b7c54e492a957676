// A serial line of the tests' own making, for what a pseudo-terminal cannot
// show: a carrier that comes and goes, line errors, a full output queue,
// the break and the modem lines. Every fake line opened works on the one
// shared state, which the test sets up and reads back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "serialline.h"

namespace ql::serial::test {

struct FakeLineState {
  // ---- what the test sets up ----
  // Bytes from the host, waiting to be read.
  std::string incoming;
  // kLine* errors reported by the next status.
  uint32_t errors = 0;
  uint32_t outQueue = 0;
  // Most bytes a write takes; none beyond it.
  uint32_t writeRoom = 1u << 20;
  bool modemLines = true;
  uint32_t modemStatus = 0;
  // What configuring the line answers, and whether setting a break fails.
  Configured configureResult = Configured::kOk;
  bool breakFails = false;

  // ---- what the module did ----
  std::string written;
  // The actions on the line in order, with the clock's ticks where a time
  // matters: "break on @1000", "break off @1100", "DTR on", "RTS off",
  // "send 17", "resume output", "keep modem lines", "flush", "close".
  std::vector<std::string> actions;
  DCB configured{};
  bool ignoreCarrier = false;
  int opened = 0;
  int closed = 0;
};

// The shared state, cleared by ResetFakeLine.
FakeLineState& FakeLine();
void ResetFakeLine();
// Opens a fake line whatever the path says.
LineOpenResult OpenFakeLine(const std::string& path);

}  // namespace ql::serial::test
