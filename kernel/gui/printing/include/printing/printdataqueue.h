// The print manager's queue: UTF-16 characters first in, first out, held
// in blocks of a fixed number of characters that are added as the queue
// grows and freed as they are read.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

namespace ql {

class PrinterDataQueue {
 public:
  explicit PrinterDataQueue(size_t blockCharacters = 8192) : blockCharacters_(blockCharacters) {}

  // Appends the characters; false when a block could not be had (what was
  // appended before stays).
  bool Append(const char16_t* text, size_t count);
  // Copies at most `count` characters from the front without removing
  // them; the number copied.
  size_t Peek(char16_t* out, size_t count) const;
  // Removes `count` characters (at most those queued) from the front,
  // freeing emptied blocks.
  void Consume(size_t count);
  void Clear();

  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  // The characters of the first block not yet read.
  size_t FirstBlockUnread() const { return blocks_.empty() ? 0 : blocks_.front().written - blocks_.front().read; }
  size_t BlockCount() const { return blocks_.size(); }

 private:
  struct Block {
    std::unique_ptr<char16_t[]> text;
    size_t written = 0;
    size_t read = 0;
  };

  size_t blockCharacters_;
  std::list<Block> blocks_;
  size_t size_ = 0;
};

}  // namespace ql
