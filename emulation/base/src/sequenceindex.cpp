#include "emulbase/sequenceindex.h"

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNoContinuation;
using ql::kSeqNumber;

namespace {

bool IsDigit(uint32_t c) { return c >= u'0' && c <= u'9'; }

bool ListHasLiteral(std::span<const SequenceEntry> entries, uint32_t list, uint32_t c) {
  for (size_t i = list; i < entries.size(); ++i) {
    if (entries[i].Kind() == kSeqLiteral && entries[i].character == c) return true;
    if (entries[i].IsLast()) break;
  }
  return false;
}

}  // namespace

SequenceIndex::SequenceIndex(std::span<const SequenceEntry> entries, bool allowEmptyParameters)
    : allowEmptyParameters_(allowEmptyParameters), slots_(entries.size(), kNoSlot) {
  if (entries.size() >= kNoEntry) {
    slots_.clear();
    return;
  }
  size_t start = 0;
  while (start < entries.size()) {
    size_t end = start;
    while (end + 1 < entries.size() && !entries[end].IsLast()) ++end;
    const uint32_t slot = static_cast<uint32_t>(firstAny_.size());
    slots_[start] = slot;
    firstAny_.push_back(kNoEntry);
    matches_.resize(matches_.size() + 256, kNoEntry);
    uint16_t* matches = &matches_[size_t{slot} * 256];
    for (size_t i = end + 1; i-- > start;) {
      const SequenceEntry& entry = entries[i];
      if (entry.Next() == kSeqNoContinuation) continue;
      const auto index = static_cast<uint16_t>(i);
      switch (entry.Kind()) {
        case kSeqLiteral:
          if (entry.character < 256) matches[entry.character] = index;
          break;
        case kSeqAny:
          firstAny_[slot] = index;
          break;
        case kSeqNumber:
          for (uint32_t c = 0; c < 256; ++c)
            if (IsDigit(c) ||
                (allowEmptyParameters && entry.Next() < kSeqHandlerBase && ListHasLiteral(entries, entry.Next(), c)))
              matches[c] = index;
          break;
        default:  // a text matches every character
          for (uint32_t c = 0; c < 256; ++c) matches[c] = index;
          break;
      }
    }
    start = end + 1;
  }
}
