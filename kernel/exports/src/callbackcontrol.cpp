// The callbacks by which a module prints, controls its session and sends
// data to the host.
#include "callbackframe.h"

namespace ql {

namespace {

// Why a module closes the printer.
constexpr int32_t kPrinterClosedByModule = 3;
// The pause flag of a module.
constexpr uint32_t kModulePause = 4;
// The tag of host output a module sends.
constexpr uint32_t kModuleOutputTag = 2;

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t ExpPrnOpen(void* context, int32_t mode, uint64_t /*reserved1*/, uint64_t /*reserved2*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE,
                               [&](TSession& session) { return session.OpenPrinter(mode, false); });
}

QL_EXPORT int32_t ExpPrnWriteBlock(void* context, uint64_t /*reserved*/, const char16_t* text, uint32_t count) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE,
                               [&](TSession& session) { return session.PrintData(text, count); });
}

QL_EXPORT int32_t ExpPrnClose(void* context, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE,
                               [](TSession& session) { return session.ClosePrinter(kPrinterClosedByModule); });
}

// Printer settings and fonts cannot be read or set by a module.
QL_EXPORT int32_t ExpPrnGetInfo(void* context, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [](TSession&) { return TE_FAIL; });
}

QL_EXPORT int32_t ExpPrnSetInfo(void* context, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [](TSession&) { return TE_FAIL; });
}

QL_EXPORT int32_t ExpFontControl(void* context, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [](TSession&) { return TE_FAIL; });
}

// An index beyond the flags changes nothing and answers 0; a dead session
// answers 0 too, as no flag was set.
QL_EXPORT int32_t ExpEventEnable(void* context, uint32_t flag, int32_t on) {
  return ql::WithModuleSession(context, 0, [&](TSession& session) {
    return session.Emulation().EnableEvent(flag, static_cast<uint8_t>(on & 0xFF));
  });
}

QL_EXPORT int32_t ExpPauseSession(void* context, uint64_t /*argument*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [](TSession& session) {
    session.TogglePauseFlags(kModulePause);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpSendData(void* context, uint64_t /*reserved*/, const uint8_t* data, uint32_t length) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    return session.InsertCommsOutput(data, length, kModuleOutputTag);
  });
}
