// Watch strings: texts a host program waits for in the host data and on the
// screen, each export one operation of the session.
#include "api/exports.h"
#include "exportframe.h"
#include "framework/stringconv.h"

namespace ql {

namespace {

// AddWatchScreenString's row that stands for the whole screen.
constexpr int32_t kAnyRow = -1;
constexpr uint32_t kWholeScreen = 4;

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t AddWatchString(uint64_t session, const char* text, int32_t timeout, int32_t* handle) {
  return ql::WithSession(session, u"AddWatchString",
                         [&](TSession& s) { return s.AddWatchString(text, timeout, handle); });
}

// A text with a character that has no narrow form becomes empty, and is
// refused as such.
QL_EXPORT int32_t AddWatchStringW(uint64_t session, const char16_t* text, uint32_t timeout, int32_t* handle) {
  return ql::WithSession(session, u"AddWatchStringW", [&](TSession& s) {
    TStringConv narrow(text);
    return s.AddWatchString(narrow.Narrow(), static_cast<int32_t>(timeout), handle);
  });
}

QL_EXPORT int32_t CancelWatchString(uint64_t session, int32_t handle) {
  return ql::WithSession(session, u"CancelWatchString", [&](TSession& s) { return s.CancelWatchString(handle); });
}

QL_EXPORT int32_t ClearAllWatchStrings(uint64_t session) {
  return ql::WithSession(session, u"ClearAllWatchStrings", [&](TSession& s) { return s.ClearAllWatchStrings(); });
}

QL_EXPORT int32_t AddWatchScreenStringEx(uint64_t session, const char16_t* text, int32_t row, int32_t col,
                                         int32_t row2, int32_t col2, int32_t flags, int32_t id, int32_t* handle) {
  return ql::WithSession(session, u"AddWatchScreenStringEx", [&](TSession& s) {
    return s.AddWatchScreenString(text, row, col, row2, col2, static_cast<uint32_t>(flags), id, handle);
  });
}

QL_EXPORT int32_t AddWatchScreenString(uint64_t session, const char16_t* text, int32_t row, int32_t col, int32_t id,
                                       int32_t* handle) {
  return ql::WithSession(session, u"AddWatchScreenString", [&](TSession& s) {
    return s.AddWatchScreenString(text, row, col, 0, 0, row == kAnyRow ? kWholeScreen : 0, id, handle);
  });
}

QL_EXPORT int32_t CancelWatchScreenString(uint64_t session, int32_t handle) {
  return ql::WithSession(session, u"CancelWatchScreenString",
                         [&](TSession& s) { return s.CancelWatchScreenString(handle); });
}

QL_EXPORT int32_t ClearAllWatchScreenStrings(uint64_t session) {
  return ql::WithSession(session, u"ClearAllWatchScreenStrings",
                         [&](TSession& s) { return s.ClearAllWatchScreenStrings(); });
}
