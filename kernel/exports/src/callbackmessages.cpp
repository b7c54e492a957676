// The callbacks by which a module sends messages to its session and to the
// session's other modules, learns the session's files and reads and writes
// its properties.
#include <string>

#include "callbackframe.h"
#include "framework/configdirs.h"
#include "framework/textutil.h"
#include "platform/win32types.h"

namespace ql {

namespace {

// The text with its terminator into the buffer; 160 when it does not fit,
// the buffer then untouched.
int32_t CopyWhole(const std::u16string& text, char16_t* buffer, uint32_t size) {
  if (text.size() >= size) return TE_BUFFTOOSMALL;
  if (!buffer) return TE_INVALID_PARAM;
  CopyTextW(buffer, text.c_str(), size);
  return TE_OK;
}

int32_t GetModuleDefs(void* context, const ModuleDefs** record) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    if (!record) return TE_INVALID_PARAM;
    *record = session.GetModuleDefs();
    return TE_OK;
  });
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t ExpQuillonMsg(void* context, uint32_t id, WPARAM argument, LPARAM record) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE,
                               [&](TSession& session) { return session.ProcessMessage(id, argument, record); });
}

QL_EXPORT int32_t ExpCommsMsg(void* context, uint32_t id, WPARAM argument, LPARAM record) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    CommsLink& link = session.Comms();
    return link.CmMessage ? link.CmMessage(link.Handle, id, argument, record) : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpEmulMsg(void* context, uint32_t id, WPARAM argument, LPARAM record) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    EmulLink& link = session.Emulation();
    return link.EmMessage ? link.EmMessage(link.Handle, id, argument, record) : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpFtMsg(void* context, uint32_t id, WPARAM argument, LPARAM record) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    FXferLink& link = session.FileTransfer();
    return link.FtMessage ? link.FtMessage(link.Handle, id, argument, record) : TE_NOMODULE;
  });
}

QL_EXPORT int32_t ExpGetIniFile(void* context, char16_t* buffer, uint32_t size) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    return CopyWhole(session.ConfigDirs().IniPath(), buffer, size);
  });
}

QL_EXPORT int32_t ExpGetConfigFile(void* context, char16_t* buffer, uint32_t size) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE,
                               [&](TSession& session) { return CopyWhole(session.ConfigFile(), buffer, size); });
}

QL_EXPORT int32_t ExpGetCommsDefs(void* context, const ModuleDefs** record, uint64_t /*value1*/,
                                  uint64_t /*value2*/) {
  return GetModuleDefs(context, record);
}

QL_EXPORT int32_t ExpGetEmulDefs(void* context, const ModuleDefs** record, uint64_t /*value1*/, uint64_t /*value2*/) {
  return GetModuleDefs(context, record);
}

QL_EXPORT int32_t ExpGetFtDefs(void* context, const ModuleDefs** record, uint64_t /*value1*/, uint64_t /*value2*/) {
  return GetModuleDefs(context, record);
}

// The record goes into the session's capture while one runs; else nothing
// happens.
QL_EXPORT int32_t ExpWriteLogInfo(void* context, int32_t type, const void* data, uint32_t length) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    session.WriteLogInfo(type, data, length);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpPropGetValueW(void* context, const char16_t* name, int32_t kind, void* value, uint64_t* size) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) -> int64_t {
    if (!name) return TE_INVALID_PARAM;
    return session.PropGetValue(name, kind, value, size);
  });
}

QL_EXPORT int32_t ExpPropSetValueW(void* context, const char16_t* name, int32_t kind, const void* value) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) -> int64_t {
    if (!name) return TE_INVALID_PARAM;
    return session.PropSetValue(name, kind, value);
  });
}
