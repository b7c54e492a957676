/*
 * Keeps queued characters in a list of fixed-size blocks: Append fills the last block and adds
 * more, Peek copies from the front and changes nothing, and Consume moves the front block's read
 * mark and drops spent blocks. size_ has to equal the unread characters of the blocks together.
 */
#include "printing/printdataqueue.h"

#include <algorithm>
#include <new>

namespace ql {

bool PrinterDataQueue::Append(const char16_t* text, size_t count) {
  while (count > 0) {
    if (blocks_.empty() || blocks_.back().written == blockCharacters_) {
      Block block;
      block.text.reset(new (std::nothrow) char16_t[blockCharacters_]);
      if (!block.text) return false;
      blocks_.push_back(std::move(block));
    }
    Block& last = blocks_.back();
    const size_t taken = std::min(count, blockCharacters_ - last.written);
    std::copy_n(text, taken, last.text.get() + last.written);
    last.written += taken;
    size_ += taken;
    text += taken;
    count -= taken;
  }
  return true;
}

size_t PrinterDataQueue::Peek(char16_t* out, size_t count) const {
  size_t copied = 0;
  for (const Block& block : blocks_) {
    if (copied == count) break;
    const size_t taken = std::min(count - copied, block.written - block.read);
    std::copy_n(block.text.get() + block.read, taken, out + copied);
    copied += taken;
  }
  return copied;
}

void PrinterDataQueue::Consume(size_t count) {
  // The clamp keeps size_ from wrapping below zero. size_ is lowered before the loop because a
  // partly filled block is freed on the strength of the final size being 0.
  count = std::min(count, size_);
  size_ -= count;
  while (count > 0 && !blocks_.empty()) {
    Block& first = blocks_.front();
    const size_t taken = std::min(count, first.written - first.read);
    first.read += taken;
    count -= taken;
    // A block read to its end goes, unless it is the one still filling.
    if (first.read == first.written && (first.written == blockCharacters_ || size_ == 0)) blocks_.pop_front();
  }
}

void PrinterDataQueue::Clear() {
  blocks_.clear();
  size_ = 0;
}

}  // namespace ql
