// The pending asynchronous requests of WinHLLAPIAsync (Wait, host
// notification, close and keystroke intercepts), newest first, and the
// timing of the asynchronous wait.
#pragma once

#include <cstdint>
#include <vector>

#include "hllapilib/sessionparameters.h"
#include "platform/win32types.h"

namespace ql::hllapi {

struct AsyncRequest {
  // What the program, the servers' tags and the completions name the
  // request by: a number of its own, never reused in the process.
  uint64_t handle = 0;
  uint32_t function = 0;
  // The session's short name (the first data byte), a blank for a wait.
  char shortName = ' ';
  // Where the completions go.
  HWND window = nullptr;
};

// The asynchronous wait's mode, start and deadline (32-bit ticks).
struct WaitTiming {
  WaitMode mode = WaitMode::kTimed;
  DWORD start = 0;
  DWORD deadline = 0;

  // A timed wait whose tick lies outside [start, deadline), counted with
  // the 32-bit counter's wrap.
  bool Expired(DWORD now) const;
};

class AsyncRequests {
 public:
  const AsyncRequest* Find(uint64_t handle) const;
  const AsyncRequest* OfFunction(uint32_t function) const;
  // Puts a new request first.
  const AsyncRequest& AddAsyncRequest(uint32_t function, HWND window, char shortName);
  void Remove(uint64_t handle);
  // Every pending request's handle, newest first.
  std::vector<uint64_t> Handles() const;

  WaitTiming& Timing() { return timing_; }

 private:
  std::vector<AsyncRequest> requests_;
  uint64_t lastHandle_ = 0;
  WaitTiming timing_;
};

}  // namespace ql::hllapi
