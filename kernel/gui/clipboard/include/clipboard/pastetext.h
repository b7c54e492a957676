// A timed paste: the pasted text, framed by the start and end texts, is cut
// into chunks that the GUI session's poll sends as key text one after the
// other, so that the host takes it at its pace. A line end (CR LF) becomes
// the end-of-line text and ends its chunk, followed by the line delay; a
// field separator becomes the end-of-field text; with a character delay
// every character is its own chunk; a chunk ends, without a delay, once it
// holds kChunkUnits. A chunk waits for the poll; the delay after it runs on
// a one-shot timer, whose tick prepares the next chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "clipboard/pastetextproperties.h"
#include "framework/critseclock.h"
#include "framework/intervaltimer.h"
#include "framework/intervaltimersink.h"

namespace ql {

class TPasteText final : public TIntervalTimerSink, public TPasteTextProperties {
 public:
  // The code units a chunk takes before it ends (a character's second half
  // and the replacement texts may add to them).
  static constexpr size_t kChunkUnits = 4096;

  // The lock the timer's tick holds while it prepares a chunk: the tick
  // arrives outside the lock under which the poll sends chunks. Null: no
  // lock is taken.
  using LockSource = std::function<TracedCriticalSection*()>;

  // The timer's window is made on the calling thread, under `instance`.
  TPasteText(void* owner, TPropertyEventSink* eventSink, HINSTANCE instance, LockSource lock);
  // Stops and deletes the timer.
  ~TPasteText() override;

  // Starts a paste of `length` units: 0, or TE_FAIL (nothing changes) while
  // another paste runs.
  int32_t Start(const char16_t* text, size_t length);
  // The chunk has been sent: the next one is prepared at once, or after the
  // delay that ended it; at the end of the text the paste is over.
  void Next();
  // Stops the paste: the timer and its ticks still queued, the text.
  void Cancel();
  void OnTimer(TIntervalTimer* timer) override;

  // A paste runs while text of it is left.
  bool Running() const { return !text_.empty(); }
  bool ChunkReady() const { return chunkReady_; }
  const std::u16string& Chunk() const { return chunk_; }

 private:
  // The next chunk from the position on, up to a delay or the end.
  void PrepareChunk();
  void PrepareNextAfterDelay();
  void Reset();

  std::u16string text_;
  size_t position_ = 0;
  std::u16string chunk_;
  std::unique_ptr<TIntervalTimer> timer_;
  int32_t nextDelay_ = 0;
  bool chunkReady_ = false;
  LockSource lock_;
};

}  // namespace ql
