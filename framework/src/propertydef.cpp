#include "framework/propertydef.h"

namespace ql {

bool PointsToKind(const TConstValuePtr& value, int32_t kind) {
  const size_t expected = ValueTypeIndexOfKind(kind);
  if (expected == 0 || value.index() != expected) return false;
  return std::visit(
      [](auto pointer) {
        if constexpr (std::is_same_v<decltype(pointer), std::monostate>) {
          return false;
        } else {
          return pointer != nullptr;
        }
      },
      value);
}

TConstValuePtr AsConst(const TValuePtr& value) {
  return std::visit(
      [](auto pointer) -> TConstValuePtr {
        if constexpr (std::is_same_v<decltype(pointer), std::monostate>) {
          return {};
        } else {
          using Pointee = std::remove_pointer_t<decltype(pointer)>;
          return TConstValuePtr(std::in_place_index<kValueTypeIndex<Pointee>>, pointer);
        }
      },
      value);
}

}  // namespace ql
