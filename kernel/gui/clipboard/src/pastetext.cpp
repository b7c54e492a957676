#include "clipboard/pastetext.h"

#include <utility>

#include "framework/kernelerrors.h"

namespace ql {

namespace {

constexpr char16_t kCarriageReturn = 0x0D;
constexpr char16_t kLineFeed = 0x0A;

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TPasteText::TPasteText(void* owner, TPropertyEventSink* eventSink, HINSTANCE instance, LockSource lock)
    : TPasteTextProperties(owner, eventSink),
      timer_(std::make_unique<TIntervalTimer>(0, this, instance)),
      lock_(std::move(lock)) {}

TPasteText::~TPasteText() { timer_.reset(); }

int32_t TPasteText::Start(const char16_t* text, size_t length) {
  if (Running()) return TE_FAIL;
  text_ = PasteStart;
  if (text) text_.append(text, length);
  text_ += PasteEnd;
  position_ = 0;
  PrepareChunk();
  return TE_OK;
}

void TPasteText::PrepareChunk() {
  chunk_.clear();
  nextDelay_ = 0;
  const std::u16string_view text(text_);
  while (position_ < text.size() && nextDelay_ == 0) {
    const std::u16string_view rest = text.substr(position_);
    // A long line goes in chunks of a bounded size, without a delay
    // between them; a character's two halves stay together.
    if (chunk_.size() >= kChunkUnits && !IsLowSurrogate(rest[0])) break;
    int32_t delay = 0;
    if (rest.size() >= 2 && rest[0] == kCarriageReturn && rest[1] == kLineFeed) {
      chunk_ += PasteEOL;
      position_ += 2;
      delay = PasteLineDelay;
    } else if (!PasteFieldSep.empty() && rest.starts_with(PasteFieldSep)) {
      chunk_ += PasteEOF;
      position_ += PasteFieldSep.size();
    } else {
      chunk_ += rest[0];
      ++position_;
      delay = PasteCharDelay;
    }
    // A negative delay counts as none.
    if (delay > 0) nextDelay_ = delay;
  }
  chunkReady_ = true;
}

void TPasteText::Next() {
  if (position_ >= text_.size()) {
    Reset();
    return;
  }
  chunkReady_ = false;
  chunk_.clear();
  if (nextDelay_ == 0) {
    PrepareChunk();
    return;
  }
  timer_->interval = static_cast<uint32_t>(nextDelay_);
  // Without a timer the paste goes on without the delay rather than stall.
  if (timer_->Start() != 0) PrepareChunk();
}

void TPasteText::Cancel() {
  timer_->Stop();
  Reset();
}

void TPasteText::OnTimer(TIntervalTimer*) {
  TracedCriticalSection* section = lock_ ? lock_() : nullptr;
  if (!section) {
    PrepareNextAfterDelay();
    return;
  }
  TCritSecLock lock(section, u"TPasteText::OnTimer", true);
  PrepareNextAfterDelay();
}

// A paste cancelled while the tick waited for the lock has nothing left.
void TPasteText::PrepareNextAfterDelay() {
  if (Running() && !chunkReady_) PrepareChunk();
}

void TPasteText::Reset() {
  text_.clear();
  position_ = 0;
  chunk_.clear();
  chunkReady_ = false;
  nextDelay_ = 0;
}

}  // namespace ql
