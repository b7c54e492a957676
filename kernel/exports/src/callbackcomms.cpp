// The callbacks by which a module uses the comms module of its session: each
// calls the comms module's export with the comms module's own handle in
// place of the session. The six whose answer the caller needs answer 510
// when the comms module lacks the export; the others answer 0 either way.
#include "callbackframe.h"

using namespace ql;

QL_EXPORT int32_t ExpCommConnect(void* context) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [](TSession& session) { return session.CommConnect(); });
}

QL_EXPORT int32_t ExpCommDisconnect(void* context) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE,
                               [](TSession& session) { return session.CommDisconnect(); });
}

QL_EXPORT int32_t ExpCommGetInfo(void* context, uint64_t /*reserved*/, void* info) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    return link.CmGetInfo ? link.CmGetInfo(link.Handle, info) : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpCommSetInfo(void* context, uint64_t /*reserved*/, void* info) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    return link.CmSetInfo ? link.CmSetInfo(link.Handle, info) : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpCommReadBlock(void* context, uint64_t /*reserved*/, void* buffer, uint32_t size,
                                   uint32_t* count) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    if (!link.CmReadBlock) return TE_NOMODULE;
    uint64_t read = 0;
    const int32_t result = link.CmReadBlock(link.Handle, buffer, size, &read);
    if (count) *count = static_cast<uint32_t>(read);
    return result;
  });
}

// The fourth value is the address the module stores the count it took at.
QL_EXPORT int32_t ExpCommWriteBlock(void* context, uint64_t /*reserved*/, const void* data, uint32_t length,
                                    uint64_t value) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    return link.CmWriteBlock ? link.CmWriteBlock(link.Handle, data, length, reinterpret_cast<uint64_t*>(value))
                             : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpCommReadPacket(void* context, uint64_t /*reserved*/, void* buffer, uint32_t size,
                                    uint32_t* status, uint32_t* count) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    if (!link.CmReadPacket) return TE_NOMODULE;
    uint64_t read = 0;
    const int32_t result = link.CmReadPacket(link.Handle, buffer, size, status, &read);
    if (count) *count = static_cast<uint32_t>(read);
    return result;
  });
}

QL_EXPORT int32_t ExpCommWritePacket(void* context, uint64_t /*reserved*/, const void* data, uint32_t length,
                                     uint64_t value) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    return link.CmWritePacket ? link.CmWritePacket(link.Handle, data, length, reinterpret_cast<uint64_t*>(value))
                              : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpCommSendBreak(void* context, uint64_t value1, uint64_t value2, uint64_t value3) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    if (link.CmSendBreak) link.CmSendBreak(link.Handle, value1, value2, value3);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpCommUnlockFlow(void* context, uint64_t value1, uint64_t value2, uint64_t value3) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    if (link.CmUnlockFlow) link.CmUnlockFlow(link.Handle, value1, value2, value3);
    return TE_OK;
  });
}

QL_EXPORT uint8_t ExpCommPacketCapable(void* context, uint64_t /*reserved*/, uint32_t packetType) {
  return ql::WithModuleSession(context, uint8_t{0},
                               [&](TSession& session) { return session.Comms().PacketCapable(packetType); });
}

QL_EXPORT int32_t ExpCommSetPacketMode(void* context, uint64_t /*reserved*/, uint8_t on, uint64_t /*value*/) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    session.Comms().SetPacketMode(on);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpCommSetTerminalType(void* context, uint64_t /*reserved*/, const char16_t* terminalType) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    if (link.CmSetTerminalType) link.CmSetTerminalType(link.Handle, terminalType, 0, 0);
    return TE_OK;
  });
}
