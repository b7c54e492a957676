#include "builtinfont.h"

namespace ql::gsc {
namespace {

// Generated at build time from the console face (fontgen/).
constexpr uint8_t kFont[kFontBytes] = {
#include "font8x8.inc"
};

}  // namespace

const uint8_t* BuiltInFont() { return kFont; }

}  // namespace ql::gsc
