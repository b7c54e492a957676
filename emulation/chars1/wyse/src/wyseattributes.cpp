// Visual attributes as a host sets them: the attribute codes of the
// parameter characters, character attributes with their extents (Wyse 60
// and 350) and embedded attributes (Wyse 50+).
#include "wyse/wyse.h"

namespace ql::wyse {

uint32_t AttributeCode(char16_t c) {
  switch (c) {
    case u'1':
    case u'3':
      return kCodeInvisible;
    case u'2':
    case u'4':
    case u'5':
    case u'6':
    case u'7':
      return c - u'0';
    case 0x7F:
      return 31;
    default:
      break;
  }
  if (c >= u'8' && c <= u'?') return 16 + (c - u'8');
  if (c >= u'p' && c <= u'w') return 8 + (c - u'p');
  if (c >= u'x' && c <= u'~') return 24 + (c - u'x');
  return 0;
}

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
