// The base of the session manager and the sessions: an owner of module
// bindings and locks with a trace log, and an error hook that a session
// turns into its error reporting.
#pragma once

#include <cstdint>

#include "framework/debuglog.h"
#include "framework/moduleinterface.h"

namespace ql {

class QLOwner : public ql::TraceLogOwner {
 public:
  QLOwner() = default;
  virtual ~QLOwner() = default;
  QLOwner(const QLOwner&) = delete;
  QLOwner& operator=(const QLOwner&) = delete;

  // Reports an error of the owner's work (level 1 critical, 2 error, 3
  // warning, higher: notices); the text may be null. Nothing here.
  virtual void PostError(int32_t /*level*/, int32_t /*code*/, const char16_t* /*text*/, int32_t /*integer*/) {}

  TDebugLog* TraceLog() override { return traceLog_; }

 protected:
  void SetTraceLog(TDebugLog* log) {
    traceLog_ = log;
    traceOutput_ = log;
  }
  // Where critical sections of the owner find its log.
  TTraceOutput* const* TraceOutputPlace() const { return &traceOutput_; }

 private:
  TDebugLog* traceLog_ = nullptr;
  TTraceOutput* traceOutput_ = nullptr;
};

}  // namespace ql
