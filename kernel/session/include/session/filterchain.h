// The filters clients hooked into one data stream of a session, in the
// order they run. Each filter sees a block through the addresses of its
// data pointer, length, tag (and, on the host-input stream, status) and may
// pass it on, shorten it in place, change its tag or status, replace it with
// a buffer of its own, or drop it.
//
// A filter may change the chain it runs in (register, unregister or move
// filters of the same stream) while a block passes. The run in progress goes
// on in the order the chain had when the block entered it, and calls each of
// those filters only if it is still registered when its turn comes: a filter
// unregistered meanwhile is not called again, one registered meanwhile sees
// the next block, and a move takes effect from the next block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/exports.h"
#include "api/records.h"
#include "session/datapacket.h"

namespace ql {

class FilterChain {
 public:
  // Filters of the host-input stream are given the block's status too.
  explicit FilterChain(bool withStatus = false) : withStatus_(withStatus) {}

  // Appends the filter and answers its id; a null callback registers
  // nothing and answers 0. Ids count 1, 2, 3 ... and are never 0; the
  // description keeps at most 99 characters.
  int32_t Register(FilterProc callback, uint64_t userData, std::u16string_view description);
  // TE_OK, or TE_INVALID_HANDLE when no filter has the id.
  int32_t Unregister(int32_t id);
  // Without records only the number of filters is stored (0). Else the
  // first filters in chain order, as many as there is room for; the number
  // copied is stored and the answer is TE_BUFFTOOSMALL when filters were
  // left out.
  int32_t GetChain(FilterInfoRecord* records, uint32_t capacity, uint64_t* count) const;
  // Moves the filter in front of the one with the id `before`, or to the end
  // for 0. TE_INVALID_HANDLE (nothing moved) when either id is unknown.
  int32_t Move(int32_t id, int32_t before);
  bool Empty() const { return filters_.empty(); }

  // Runs the block through the filters: the block that comes out, or null
  // when a filter dropped it. A block a filter replaced is released at once.
  template <typename Element>
  typename DataPacket<Element>::Ptr Run(uint64_t session, typename DataPacket<Element>::Ptr packet) const;

 private:
  struct FilterRecord {
    int32_t id;
    std::u16string description;
    FilterProc callback;
    uint64_t userData;
  };

  int32_t NextId();
  // Null when no filter has the id.
  const FilterRecord* Find(int32_t id) const;
  std::vector<FilterRecord>::iterator Position(int32_t id);

  bool withStatus_;
  std::vector<FilterRecord> filters_;
  uint32_t lastId_ = 0;
};

}  // namespace ql
