// Keeps a call from running inside itself: a callback made while it runs
// may call it again, and that inner call must return at once.
#pragma once

namespace ql {

class ReentryGuard {
 public:
  // Enters unless `busy` is already set; sets it until the guard ends.
  explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
  ~ReentryGuard() {
    if (entered_) busy_ = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;

  // False inside a call that was already running: it must return.
  bool Entered() const { return entered_; }

 private:
  bool& busy_;
  const bool entered_;
};

}  // namespace ql
