// Typing into a session: text, key macros, key presses and emulation keys.
#include <string_view>

#include "api/exports.h"
#include "exportframe.h"
#include "text/utf16.h"

namespace ql {

namespace {

// A text argument of that many characters; none for a null text with
// characters.
template <typename Char>
bool ValidText(const Char* text, uint64_t length) {
  return text || length == 0;
}

std::u16string WideText(const char* text, uint64_t length) {
  return length == 0 ? std::u16string() : ql::Latin1ToUtf16(std::string_view(text, length));
}

std::u16string_view View(const char16_t* text, uint64_t length) {
  return length == 0 ? std::u16string_view() : std::u16string_view(text, length);
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t KbdTextW(uint64_t session, const char16_t* text, uint64_t length) {
  return ql::WithSessionWaking(session, u"KbdTextW", [&](TSession& s) -> int32_t {
    if (!ValidText(text, length)) return TE_INVALID_PARAM;
    return s.KbdText(View(text, length), 0);
  });
}

QL_EXPORT int32_t KbdTextM(uint64_t session, const char* text, uint64_t length) {
  return ql::WithSessionWaking(session, u"KbdTextM", [&](TSession& s) -> int32_t {
    if (!ValidText(text, length)) return TE_INVALID_PARAM;
    return s.KbdText(WideText(text, length), 0);
  });
}

QL_EXPORT int32_t KbdMacroW(uint64_t session, const char16_t* text, uint64_t length) {
  return ql::WithSessionWaking(session, u"KbdMacroW", [&](TSession& s) -> int32_t {
    if (!ValidText(text, length)) return TE_INVALID_PARAM;
    return s.KbdMacro(View(text, length), 0);
  });
}

QL_EXPORT int32_t KbdMacroM(uint64_t session, const char* text, uint64_t length) {
  return ql::WithSessionWaking(session, u"KbdMacroM", [&](TSession& s) -> int32_t {
    if (!ValidText(text, length)) return TE_INVALID_PARAM;
    return s.KbdMacro(WideText(text, length), 0);
  });
}

QL_EXPORT int32_t InsertKeyText(uint64_t session, const char16_t* text, uint32_t length, int32_t tag) {
  return ql::WithSessionWaking(session, u"InsertKeyText", [&](TSession& s) -> int32_t {
    if (!ValidText(text, length)) return TE_INVALID_PARAM;
    return s.KbdText(View(text, length), static_cast<uint32_t>(tag));
  });
}

QL_EXPORT int32_t KbdKeyPress(uint64_t session, const KeyPressRecord* keys, uint32_t count) {
  return ql::WithSessionWaking(session, u"KbdKeyPress", [&](TSession& s) { return s.InsertKbdPress(keys, count, 0); });
}

QL_EXPORT int32_t InsertKeyPress(uint64_t session, const KeyPressRecord* keys, uint32_t count, int32_t tag) {
  return ql::WithSessionWaking(session, u"InsertKeyPress",
                               [&](TSession& s) { return s.InsertKbdPress(keys, count, tag); });
}

QL_EXPORT int32_t KbdEmKey(uint64_t session, uint32_t key) {
  return ql::WithSessionWaking(session, u"KbdEmKey", [&](TSession& s) { return s.KbdEmKey(key); });
}

QL_EXPORT int32_t EmGetKeyList(uint64_t session, const EmKeyListEntry** list, int32_t* count) {
  return ql::WithSession(session, u"EmGetKeyList", [&](TSession& s) { return s.EmGetKeyList(list, count); });
}
