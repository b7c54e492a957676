// Visual attributes as a host sets them: the attribute codes of the
// parameter characters, character attributes with their extents (Wyse 60
// and 350) and embedded attributes (Wyse 50+).
#include <array>
#include <cstdint>

#include "wyse/wyse.h"

namespace ql::wyse {

namespace {

// The attribute code of each parameter character below 128; any other
// names the normal attribute.
constexpr std::array<uint8_t, 128> kAttributeCodes = [] {
  std::array<uint8_t, 128> codes{};
  codes[u'1'] = codes[u'3'] = kCodeInvisible;
  for (char16_t c = u'2'; c <= u'7'; ++c)
    if (c != u'3') codes[c] = static_cast<uint8_t>(c - u'0');
  for (char16_t c = u'8'; c <= u'?'; ++c) codes[c] = static_cast<uint8_t>(16 + (c - u'8'));
  for (char16_t c = u'p'; c <= u'w'; ++c) codes[c] = static_cast<uint8_t>(8 + (c - u'p'));
  for (char16_t c = u'x'; c <= u'~'; ++c) codes[c] = static_cast<uint8_t>(24 + (c - u'x'));
  codes[0x7F] = 31;
  return codes;
}();

}  // namespace

uint32_t AttributeCode(char16_t c) { return c < kAttributeCodes.size() ? kAttributeCodes[c] : 0; }

void Wyse::SetCharAttribute(uint32_t attribute) {
  if (reverseScreen_) attribute ^= kCodeReverse;
  charAttr_ = attribute;
  if ((writeProtect_ || Wyse60Or350()) && !LockWPAttr) writeProtectAttr_ = static_cast<int32_t>(attribute);
  embedAttr_ = attribute;
  if (AttrExtent == kExtentChar) return;
  const int32_t line = CursorLine();
  const auto [endLine, endColumn] = ExtentEnd(line, cursorCol_);
  ApplyAttribute(line, cursorCol_, endLine, endColumn, attribute,
                 personality == kWyse50 ? kAttributeAll : kAttributeUnprotected);
  if (Wyse60Or350()) {
    // The cell starts the extent and is not written over in protect mode.
    SetCodeBits(line, cursorCol_, kCodeAttributeStart | kCodeProtected, kCodeAttributeStart | kCodeProtected);
  } else {
    WriteChar(u' ', static_cast<uint32_t>(writeProtect_) | kCodeAttributeStart, kCodeProtected | kCodeAttributeStart,
              false);
  }
}

}  // namespace ql::wyse
