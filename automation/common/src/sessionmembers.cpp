#include "automationcommon/sessionmembers.h"

#include "memberconventions.h"

namespace ql::automation::members {
namespace {

constexpr uint64_t kConfigXmlUnits = 32000;

}  // namespace

HRESULT Shutdown(KernelClient& client, INT* result) {
  client.busy = false;
  if (!client.entries.SessionShutdown) return S_FALSE;
  if (client.session == 0) return NoSession(client, result);
  const HRESULT answer = CallWithHandle<&KernelEntryTable::SessionShutdown>(client, result);
  client.running = false;
  return answer;
}

HRESULT GetLastResult(KernelClient& client, INT* value) {
  if (!value) return E_POINTER;
  *value = client.lastResult;
  return S_OK;
}

HRESULT PutLastResult(KernelClient& client, INT value) {
  client.lastResult = value;
  return S_OK;
}

HRESULT GetPaused(KernelClient& client, INT* flags) {
  if (!flags) return E_POINTER;
  if (client.session == 0) return S_FALSE;
  if (!client.entries.GetPause) return S_OK;
  return Guarded([&] {
    int32_t paused = 0;
    client.entries.GetPause(client.session, &paused);
    *flags = paused;
    return S_OK;
  });
}

HRESULT PutPaused(KernelClient& client, INT flags) {
  if (!client.entries.SetPause) return S_OK;
  return Guarded([&] {
    client.entries.SetPause(client.session, flags);
    return S_OK;
  });
}

HRESULT PutPausedSwitch(KernelClient& client, INT paused) { return PutPaused(client, paused != 0 ? 1 : 0); }

HRESULT StartSession(KernelClient& client, INT* result) {
  if (!client.entries.SessionStartW) return S_FALSE;
  return CallWithSession<&KernelEntryTable::SessionStartW>(client, result, u"");
}

HRESULT CommConnect(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::CommConnect>(client, result);
}

HRESULT CommDisconnect(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::CommDisconnect>(client, result);
}

HRESULT CommBreak(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::CommBreak>(client, result);
}

HRESULT CommUnlockFlow(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::CommUnlockFlow>(client, result);
}

HRESULT CommSelectHost(KernelClient& client, BSTR host, INT* result) {
  return CallWithSession<&KernelEntryTable::CommSelectHostW>(client, result, TextOf(host));
}

HRESULT GetCommConnectState(KernelClient& client, INT* state) {
  if (!state) return E_POINTER;
  if (client.session == 0 || !client.entries.CommGetConnectState) return S_FALSE;
  return Guarded([&] {
    int32_t connection = 0;
    client.entries.CommGetConnectState(client.session, &connection);
    *state = connection;
    return S_OK;
  });
}

HRESULT PutCommConnectState(KernelClient& client, INT state) {
  if (client.session == 0 || (state != 0 && state != 1)) return S_FALSE;
  const auto change = state == 1 ? client.entries.CommConnect : client.entries.CommDisconnect;
  if (!change) return S_FALSE;
  return Guarded([&] {
    change(client.session);
    return S_OK;
  });
}

HRESULT ConfigNew(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::ConfigNew>(client, result);
}

HRESULT ConfigLoad(KernelClient& client, BSTR fileName, INT* result) {
  return CallWithSession<&KernelEntryTable::ConfigLoadW>(client, result, TextOf(fileName));
}

HRESULT ConfigSave(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::ConfigSave>(client, result);
}

HRESULT ConfigSaveAs(KernelClient& client, BSTR fileName, INT* result) {
  return CallWithSession<&KernelEntryTable::ConfigSaveAsW>(client, result, TextOf(fileName));
}

HRESULT ConfigGetXML(KernelClient& client, INT module, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  const auto get = client.entries.ConfigGetXMLW;
  if (!get) return S_FALSE;
  return ReadCountedText(client, kConfigXmlUnits, text, result, [&](char16_t* buffer, uint64_t size, uint64_t* needed) {
    return get(client.session, module, buffer, size, needed);
  });
}

HRESULT ConfigSetXML(KernelClient& client, INT module, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  return CallWithHandle<&KernelEntryTable::ConfigSetXMLW>(client, result, module, TextOf(*text));
}

}  // namespace ql::automation::members
