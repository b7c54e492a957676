/*
 * Counts down the characters of a host load and reports the last; those beyond the capacity count
 * but are dropped.
 */
#include "tandem653/hostdownload.h"

namespace ql::tandem {

void HostDownload::Begin(int32_t count, size_t capacity) {
  remaining_ = count > 0 ? count : 0;
  capacity_ = capacity;
  text_.clear();
}

bool HostDownload::Take(char16_t character) {
  if (remaining_ <= 0) return false;
  if (text_.size() < capacity_) text_ += character;
  return --remaining_ == 0;
}

}  // namespace ql::tandem
