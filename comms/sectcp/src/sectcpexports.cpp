// The 16 exports of the secure TCP library. Session handles are the
// addresses of the library's CClient objects; a handle the library did not
// hand out, or has closed, is refused.
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <type_traits>

#include "cclient.h"
#include "sectcp/certlisting.h"
#include "sectcp/sectcpapi.h"

namespace ql {

namespace {

// Guards the set in Clients(), which opening, closing and each lookup of a handle share.
std::mutex g_clientsLock;
// Holds addresses that are only compared, so looking up a closed or made-up handle never reads the
// memory behind it.
std::set<const void*>& Clients() {
  static std::set<const void*> clients;
  return clients;
}

CClient* Find(void* handle) {
  if (!handle) return nullptr;
  std::lock_guard lock(g_clientsLock);
  // The cast is made only after the address was found, and the set holds nothing but CClient
  // pointers.
  return Clients().count(handle) ? static_cast<CClient*>(handle) : nullptr;
}

}  // namespace

}  // namespace ql

using namespace ql;

// The context and options are ignored. Failure to allocate gives null instead of an exception
// crossing the library's boundary.
void* fnSectcpipOpenSession(void* /*context*/, SectcpTraceFn trace, uint32_t /*options*/) {
  auto* client = new (std::nothrow) CClient(trace);
  if (!client) return nullptr;
  std::lock_guard lock(g_clientsLock);
  Clients().insert(client);
  return client;
}

// An unknown or closed handle gives 0 here, where the other session calls give -1, so closing
// twice in a row is harmless.
int32_t fnSectcpipCloseSession(void* handle) {
  CClient* client = Find(handle);
  if (!client) return 0;
  // Runs while the handle is still registered, so an event handler called during the disconnect
  // can still use it.
  client->Close();
  {
    // The address leaves the set before the object is deleted, so that a later client allocated at
    // the same address cannot lose its entry. The block releases the lock before the destructor
    // runs.
    std::lock_guard lock(g_clientsLock);
    Clients().erase(client);
  }
  delete client;
  return 0;
}

// The record holds no client certificate and no automatic choice.
int32_t fnSectcpipConnect(void* handle, const char* host, int32_t port, uint8_t useIpv6, uint8_t tls, uint8_t strict,
                          uint64_t /*unused1*/, uint64_t /*unused2*/, const char* knownHosts, int32_t protocols) {
  CClient* client = Find(handle);
  if (!client) return -1;
  TlsConnectParams params{};
  params.size = sizeof params;
  params.host = host;
  params.port = port;
  params.useIpv6 = useIpv6;
  params.tlsEnabled = tls;
  params.strict = strict;
  params.knownHosts = knownHosts;
  params.protocols = protocols;
  client->Connect(params);
  // Says only that the handle was known. How the attempt went is learned from the events, the
  // status or the last error.
  return 0;
}

int32_t fnSectcpipConnectEx(void* handle, const TlsConnectParams* params) {
  CClient* client = Find(handle);
  // The record is read during this call through the reference that Connect takes; a null one is
  // refused like an unknown handle.
  if (!client || !params) return -1;
  client->Connect(*params);
  return 0;
}

int32_t fnSectcpipDisconnect(void* handle) {
  CClient* client = Find(handle);
  if (!client) return -1;
  client->Disconnect();
  return 0;
}

int32_t fnSectcpipSend(void* handle, const void* data, int32_t length) {
  CClient* client = Find(handle);
  // Unlike -1, a result of 0 can mean that the connection cannot take data now and the caller may
  // try again later.
  return client ? client->Send(data, length) : -1;
}

int32_t fnSectcpipRecv(void* handle, void* buffer, int32_t size) {
  CClient* client = Find(handle);
  // Here 0 covers both no connection and nothing queued; fnSectcpipStatus tells them apart.
  return client ? client->Receive(buffer, size) : -1;
}

int32_t fnSectcpipStatus(void* handle) {
  CClient* client = Find(handle);
  if (!client) return -1;
  // Events are handled before the bits are read, so a caller that only polls the status still
  // moves the connection forward. Handlers can therefore run inside this call.
  client->DoEvents();
  return client->StatusBits();
}

int32_t fnSectcpipGetLastError(void* handle) {
  CClient* client = Find(handle);
  return client ? client->LastCode() : -1;
}

int32_t fnSectcpipGetLastErrorMessage(void* handle, const char** text) {
  CClient* client = Find(handle);
  // The pointer handed out refers to the client's own string: it holds until the error text next
  // changes or the session is closed, so callers that keep the message must copy it.
  if (!client || !text) return -1;
  *text = client->LastErrorText().c_str();
  return 0;
}

// A null handler is allowed and returns the session to polling, with data left for fnSectcpipRecv.
int32_t fnSectcpipSetEventHandler(void* handle, void* userData, SectcpEventHandler handler) {
  CClient* client = Find(handle);
  if (!client) return -1;
  client->SetEventHandler(userData, handler);
  return 0;
}

int32_t fnSectcpipGetLocalHost(void* handle, const char** text) {
  CClient* client = Find(handle);
  // The text belongs to the client and is replaced by the next call of this function.
  if (!client || !text) return -1;
  *text = client->LocalHost();
  return 0;
}

int32_t fnSectcpipGetLocalPort(void* handle, int32_t* port) {
  CClient* client = Find(handle);
  if (!client || !port) return -1;
  *port = client->LocalPort();
  return 0;
}

int32_t fnSectcpipDoEvents(void* handle) {
  CClient* client = Find(handle);
  if (!client) return -1;
  client->DoEvents();
  return 0;
}

// Needs no session. A first call with a null buffer returns -1 but puts the needed size in length;
// a second call with that much room fills the buffer.
int32_t fnSectcpipGetCertStores(char* buffer, uint64_t* length) {
  return sectcp::HandOutTexts(sectcp::CertificateStoreNames(), buffer, length);
}

int32_t fnSectcpipGetCertificates(const char* store, char* buffer, uint64_t* length) {
  // A null store name is passed on as an empty one, because a std::string cannot be built from
  // null.
  return sectcp::HandOutTexts(sectcp::CertificateSubjects(store ? store : ""), buffer, length);
}

// Each export has the type the telnet module binds it as.
static_assert(std::is_same_v<decltype(&fnSectcpipOpenSession), fnSectcpipOpenSessionFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipCloseSession), fnSectcpipCloseSessionFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipConnect), fnSectcpipConnectFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipConnectEx), fnSectcpipConnectExFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipDisconnect), fnSectcpipDisconnectFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipSend), fnSectcpipSendFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipRecv), fnSectcpipRecvFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipStatus), fnSectcpipStatusFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipGetLastError), fnSectcpipGetLastErrorFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipGetLastErrorMessage), fnSectcpipGetLastErrorMessageFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipSetEventHandler), fnSectcpipSetEventHandlerFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipGetLocalHost), fnSectcpipGetLocalHostFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipGetLocalPort), fnSectcpipGetLocalPortFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipDoEvents), fnSectcpipDoEventsFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipGetCertStores), fnSectcpipGetCertStoresFn>);
static_assert(std::is_same_v<decltype(&fnSectcpipGetCertificates), fnSectcpipGetCertificatesFn>);
