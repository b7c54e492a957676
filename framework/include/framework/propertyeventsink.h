// What the owner of a property set hears about reads and writes of its
// values. Every operation does nothing by default; PropertyBeforeSet allows
// the write.
#pragma once

#include <cstdint>

#include "framework/propertydef.h"

namespace ql {

class TPropertyEventSink {
 public:
  virtual ~TPropertyEventSink() = default;

  virtual void GroupBeforeGet() {}
  virtual void GroupAfterGet() {}
  virtual void GroupBeforeSet() {}
  virtual void GroupAfterSet() {}
  virtual void PropertyBeforeGet(int32_t /*id*/) {}
  virtual void PropertyAfterGet(int32_t /*id*/) {}
  // Called with the value about to be written (of the property's kind); a
  // nonzero result refuses the write and becomes the result of the set.
  virtual int32_t PropertyBeforeSet(int32_t /*id*/, TConstValuePtr /*value*/) { return 0; }
  virtual void PropertyAfterSet(int32_t /*id*/) {}
};

}  // namespace ql
